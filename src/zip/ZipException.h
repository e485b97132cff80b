// Errors of the ZIP layer: a numeric cause and the layer's description.
#pragma once

#include <exception>
#include <string>

class CZipException : public std::exception {
 public:
  enum Cause {
    genericError = 200,
    badZipFile = 201,
    badCrc = 202,
    noCallback = 203,
    aborted = 206,
    abortedSafely = 207,
    nonRemovable = 208,
    tooManyVolumes = 209,
    tooLongData = 210,
    badExtraData = 211,
    noMemory = 212,
    badPassword = 213,
    dirWithSize = 214,
    internalError = 215,
    notRemoved = 218,
    notRenamed = 219,
    platfNotSupp = 220,
    cdirNotFound = 221,
    noZip64 = 222,
    noAES = 223,
    aesAuthFailed = 224,
    unsupportedMethod = 230,
    entrySkipped = 231,  // an entry passed over for the destination's safety; the run goes on
    dataError = 232,     // the entry's data cannot be decompressed
    fileError = 300,  // a file error of the platform; the description names the file
  };

  CZipException(int cause, std::string description)
      : m_iCause(cause), m_description(std::move(description)) {}

  const char* what() const noexcept override { return m_description.c_str(); }

  // The layer's fixed description for a cause ("Damaged or not a zip file." …).
  static std::string DescriptionFor(int cause);

  int m_iCause;
  std::string m_description;
};
