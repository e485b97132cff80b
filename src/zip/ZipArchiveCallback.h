// Progress callback of both ZIP jobs: adds the bytes handled to the job's
// m_doneBytes and turns m_cancelRequested into the layer's abort answer.
#pragma once

#include <cstdint>

class CPelorixDlg;

// The ZIP layer's callback interface. Callback() is told the amount of work
// done since the last call and answers true to go on, false to abort.
class CZipActionCallback {
 public:
  virtual ~CZipActionCallback() = default;
  virtual bool Callback(std::uint64_t progress) = 0;
};

class CZipArchiveCallback : public CZipActionCallback {
 public:
  explicit CZipArchiveCallback(CPelorixDlg* dialog) : m_pDialog(dialog) {}
  bool Callback(std::uint64_t progress) override;

 private:
  CPelorixDlg* m_pDialog;
};
