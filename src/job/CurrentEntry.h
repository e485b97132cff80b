// The name of the entry or file a worker is at, published for the progress
// window the way the byte counts are: the worker writes it when it moves to
// the next entry, the UI timer reads it. A short lock around a copy of the
// name keeps either side from waiting long; the worker never calls the UI.
// Header-only, like the counters beside it, so that the worker libraries
// need nothing of the dialog's library.
#pragma once

#include <mutex>
#include <string>
#include <string_view>

namespace job {

class CurrentEntry {
 public:
  void Publish(std::string_view name) {
    std::lock_guard lock(m_mutex);
    m_name.assign(name);
  }
  void Clear() { Publish({}); }
  // The last name published, "" when none.
  std::string Name() const {
    std::lock_guard lock(m_mutex);
    return m_name;
  }

 private:
  mutable std::mutex m_mutex;
  std::string m_name;
};

}  // namespace job
