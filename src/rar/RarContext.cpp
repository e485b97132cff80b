#include "RarContext.h"

#include <cstdarg>
#include <cstdio>

void CRarContext::SetExitCode(int code) {
  switch (code) {
    case RAR_WARNING:
    case RAR_USER_BREAK:
      if (m_exitCode == RAR_SUCCESS) m_exitCode = code;
      break;
    case RAR_FATAL:
      if (m_exitCode == RAR_SUCCESS || m_exitCode == RAR_WARNING) m_exitCode = code;
      break;
    default:
      m_exitCode = code;
      break;
  }
  ++m_errorCount;
}

void CRarContext::AbortRun(int code) {
  SetExitCode(code);
  throw static_cast<RAR_EXIT>(code);
}

namespace {

enum class Rule { Collect, Drop, CorruptArchive, WrongPassword, PreviousVolume, NoFiles };

struct TableEntry {
  const RarMessage* message;
  Rule rule;
};

using namespace rarmsg;

const TableEntry kTable[] = {
    {&kNeedRarVersion, Rule::Drop},
    {&kUnsupportedFormat, Rule::Drop},
    {&kCorruptArchiveRepair, Rule::CorruptArchive},
    {&kEncryptedCrcFailed, Rule::WrongPassword},
    {&kNeedPreviousVolume, Rule::PreviousVolume},
    {&kNoFilesToExtract, Rule::NoFiles},
    {&kReadError, Rule::Collect},
    {&kCannotCreate, Rule::Collect},
    {&kCannotOpen, Rule::Collect},
    {&kCannotCreateDirectory, Rule::Collect},
    {&kFileHeaderCorrupt, Rule::Collect},
    {&kUnexpectedEnd, Rule::Collect},
    {&kInvalidFileName, Rule::Collect},
    {&kCannotReadContents, Rule::Collect},
    {&kNotEnoughDiskSpace, Rule::Collect},
    {&kArchiveHeaderCorrupt, Rule::Collect},
    {&kCannotFindVolume, Rule::Collect},
    {&kCrcFailed, Rule::Collect},
    {&kCorruptDataBlock, Rule::Collect},
};

Rule RuleFor(const RarMessage* message) {
  for (const TableEntry& entry : kTable) {
    if (entry.message == message) return entry.rule;
  }
  return Rule::Drop;
}

// One buffer for the whole process: only one RAR activity runs at a time.
char g_formatBuffer[3072];

}  // namespace

void ReportRarMessage(CRarContext& context, const RarMessage* message, ...) {
  if (context.m_messagesOff) return;
  va_list arguments;
  va_start(arguments, message);
  std::vsnprintf(g_formatBuffer, sizeof g_formatBuffer, message->format, arguments);
  va_end(arguments);
  const std::string text(g_formatBuffer);

  switch (RuleFor(message)) {
    case Rule::Collect:
      context.m_sink.AddError(text);
      break;
    case Rule::Drop:
      break;
    case Rule::CorruptArchive:
      context.m_sink.AddError("Corrupt archive: " + context.m_archiveName);
      break;
    case Rule::WrongPassword:
      context.m_exitCode = RAR_BAD_PASSWORD;
      ++context.m_errorCount;
      throw RAR_BAD_PASSWORD;
    case Rule::PreviousVolume:
      context.m_sink.AddError(context.m_archiveName + ": " + text);
      break;
    case Rule::NoFiles:
      context.m_sink.AddError(context.m_archiveName +
                          ": The archive is either in unknown format or damaged");
      break;
  }
}
