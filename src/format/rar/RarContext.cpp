#include "RarContext.h"

#include "base/JobError.h"
#include "base/TextLimit.h"
#include "base/Translation.h"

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
}

namespace {

enum class Rule { Collect, Drop, WrongPassword, PreviousVolume, NoFiles };

Rule RuleFor(RarMessageId id) {
  switch (id) {
    case RarMessageId::kNeedRarVersion:
    case RarMessageId::kUnsupportedFormat:
    case RarMessageId::kWriteError:
    case RarMessageId::kGeneral:
      return Rule::Drop;
    case RarMessageId::kEncryptedCrcFailed:
      return Rule::WrongPassword;
    case RarMessageId::kNeedPreviousVolume:
      return Rule::PreviousVolume;
    case RarMessageId::kNoFilesToExtract:
      return Rule::NoFiles;
    case RarMessageId::kReadError:
    case RarMessageId::kCannotCreate:
    case RarMessageId::kCannotOpen:
    case RarMessageId::kCannotCreateDirectory:
    case RarMessageId::kFileHeaderCorrupt:
    case RarMessageId::kUnexpectedEnd:
    case RarMessageId::kCannotReadContents:
    case RarMessageId::kNotEnoughDiskSpace:
    case RarMessageId::kArchiveHeaderCorrupt:
    case RarMessageId::kCannotFindVolume:
    case RarMessageId::kCrcFailed:
    case RarMessageId::kCorruptDataBlock:
    case RarMessageId::kPackedDataCrcFailed:
    case RarMessageId::kNotEnoughMemoryFor:
    case RarMessageId::kDictionaryTooLargeToDecode:
    case RarMessageId::kDecoderUnconfined:
      return Rule::Collect;
  }
  return Rule::Drop;
}

// A text for the user stays within 3 KB, whatever the length of a hostile
// entry name (up to 64 KB).
constexpr std::size_t kMaxMessageBytes = 3071;

}  // namespace

void ReportRarMessage(CRarContext& context, const RarMessage& message) {
  if (context.m_messagesOff) return;
  const std::string text = base::LimitUtf8(message.text, kMaxMessageBytes);
  switch (RuleFor(message.id)) {
    case Rule::Collect:
      context.m_sink.AddError(text);
      break;
    case Rule::Drop:
      break;
    case Rule::WrongPassword:
      throw JobError(JobError::Code::kWrongPassword, text);
    case Rule::PreviousVolume:
      context.m_sink.AddError(context.m_archiveName + ": " + text);
      break;
    case Rule::NoFiles:
      context.m_sink.AddError(base::FormatText(
          base::Tr("RarMessages", "%1: The archive is either in unknown format or damaged"), {context.m_archiveName}));
      break;
  }
}
