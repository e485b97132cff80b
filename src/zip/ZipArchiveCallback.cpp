/*
 * Callback tests the cancel flag before it adds the progress, so an amount reported after a cancel
 * is not counted.
 */
#include "ZipArchiveCallback.h"

#include "PelorixDlg.h"

bool CZipArchiveCallback::Callback(std::uint64_t progress) {
  if (m_pDialog->m_cancelRequested.load(std::memory_order_relaxed)) return false;
  m_pDialog->m_doneBytes.fetch_add(static_cast<std::int64_t>(progress), std::memory_order_relaxed);
  return true;
}

void CZipArchiveCallback::EntryStarted(const std::string& name) { m_pDialog->m_currentEntry.Publish(name); }
