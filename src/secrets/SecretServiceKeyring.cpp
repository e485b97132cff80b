/*
 * Looks up and stores one password through libsecret's blocking calls, each bounded by a Deadline
 * that cancels it from a second thread. Lookup and Store both get the service from
 * ServiceUnlessAbsent, which connects with a short limit, and then make their request with a
 * longer one that leaves time for an unlock prompt. A failure in either stage sets m_absent, after
 * which later calls on the same object return absent at once.
 */
#include "SecretServiceKeyring.h"

#include <libsecret/secret.h>

#include <sys/stat.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace secrets {
namespace {

constexpr const char* kLabel = "Pelorix saved password";

const SecretSchema* SavedPasswordSchema() {
  static const SecretSchema schema = {
      "org.pelorix.SavedPassword",
      SECRET_SCHEMA_NONE,
      {{"application", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &schema;
}

// The item's attributes: the program's name.
GHashTable* SavedPasswordAttributes() {
  GHashTable* attributes = g_hash_table_new(g_str_hash, g_str_equal);
  g_hash_table_insert(attributes, const_cast<char*>("application"), const_cast<char*>("pelorix"));
  return attributes;
}

// Whether a session bus can be there at all. GLib would otherwise try to
// start one of its own when no address is known.
bool SessionBusKnown() {
  // A non-empty address is taken as it is; whether anything answers there shows only when
  // connecting.
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  struct stat info {};
  return ::stat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// A cancellable that a watchdog cancels when the time is up.
class Deadline {
 public:
  // The thread sleeps until the destructor sets m_done or the limit passes. The predicate covers
  // spurious wake-ups and a notification sent before the wait began.
  explicit Deadline(std::chrono::milliseconds limit)
      : m_cancellable(g_cancellable_new()), m_watchdog([this, limit] {
          std::unique_lock lock(m_mutex);
          if (!m_finished.wait_for(lock, limit, [this] { return m_done; })) {
            g_cancellable_cancel(m_cancellable);
          }
        }) {}
  ~Deadline() {
    {
      std::lock_guard lock(m_mutex);
      // Set under the mutex so that the watchdog cannot miss it between its check and its sleep.
      m_done = true;
    }
    m_finished.notify_all();
    // Joined before the unref, so the watchdog cannot cancel an object that has been freed.
    m_watchdog.join();
    g_object_unref(m_cancellable);
  }
  Deadline(const Deadline&) = delete;
  Deadline& operator=(const Deadline&) = delete;

  GCancellable* Cancellable() const { return m_cancellable; }

 private:
  GCancellable* m_cancellable;
  std::mutex m_mutex;
  std::condition_variable m_finished;
  bool m_done = false;
  std::thread m_watchdog;  // last: it uses the members above
};

// Frees the error, if one was set, on every return path.
struct ErrorHolder {
  GError* error = nullptr;
  ~ErrorHolder() { g_clear_error(&error); }
};

// The Secret Service, with a session open; null when it is absent or did not
// answer in time.
SecretService* ConnectedService() {
  if (!SessionBusKnown()) return nullptr;
  // One deadline spans both the bus connection and opening the service, so together they get 3
  // seconds.
  const Deadline answer(SecretServiceKeyring::kAnswerWithin);
  ErrorHolder failure;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, answer.Cancellable(), &failure.error);
  if (!bus) return nullptr;
  // A session bus that goes away must not end the program.
  g_dbus_connection_set_exit_on_close(bus, FALSE);
  g_object_unref(bus);
  return secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, answer.Cancellable(), &failure.error);
}

}  // namespace

// The caller owns the returned reference and must unref it. Only a failure is remembered; after a
// success the next call connects again.
SecretService* SecretServiceKeyring::ServiceUnlessAbsent() {
  if (m_absent) return nullptr;
  SecretService* service = ConnectedService();
  if (!service) m_absent = true;
  return service;
}

SecretServiceKeyring::Status SecretServiceKeyring::Lookup(std::string& password) {
  SecretService* service = ServiceUnlessAbsent();
  if (!service) return Status::absent;
  GHashTable* attributes = SavedPasswordAttributes();
  ErrorHolder failure;
  SecretValue* value = nullptr;
  {
    // The block ends the watchdog as soon as the request returns.
    const Deadline prompt(kPromptWithin);
    value = secret_service_lookup_sync(service, SavedPasswordSchema(), attributes,
                                       prompt.Cancellable(), &failure.error);
  }
  g_hash_table_unref(attributes);
  g_object_unref(service);
  // An error, including a cancelled wait, counts as absent. No error and no value means that the
  // keyring answered but holds no such item, so it remains in use.
  if (failure.error) {
    m_absent = true;
    return Status::absent;
  }
  if (!value) return Status::notFound;
  gsize length = 0;
  const gchar* secret = secret_value_get(value, &length);
  // Copied by length, so embedded NUL bytes survive, and before the unref, because secret points
  // into value.
  password.assign(secret, length);
  secret_value_unref(value);
  return Status::ok;
}

SecretServiceKeyring::Status SecretServiceKeyring::Store(const std::string& password) {
  SecretService* service = ServiceUnlessAbsent();
  if (!service) return Status::absent;
  GHashTable* attributes = SavedPasswordAttributes();
  // The length is passed explicitly, since the password may contain NUL bytes.
  SecretValue* value = secret_value_new(password.data(), static_cast<gssize>(password.size()), "text/plain");
  ErrorHolder failure;
  gboolean stored = FALSE;
  {
    const Deadline prompt(kPromptWithin);
    stored = secret_service_store_sync(service, SavedPasswordSchema(), attributes,
                                       SECRET_COLLECTION_DEFAULT, kLabel, value,
                                       prompt.Cancellable(), &failure.error);
  }
  secret_value_unref(value);
  g_hash_table_unref(attributes);
  g_object_unref(service);
  // With absent returned, SaveSavedPassword writes the settings value instead, and later calls do
  // not wait again.
  if (!stored) {
    m_absent = true;
    return Status::absent;
  }
  return Status::ok;
}

}  // namespace secrets
