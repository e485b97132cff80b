#include "OleDateTime.h"

// TEMPORARY STUB: replaced by the settings store.
OleDateTime OleDateTime::Now() { return {1.0, true}; }
OleDateTime OleDateTime::FromParts(int, int, int, int, int, int) { return {1.0, true}; }
std::optional<OleDateTime> OleDateTime::Parse(const std::string&) { return std::nullopt; }
std::string OleDateTime::Format() const { return ""; }
