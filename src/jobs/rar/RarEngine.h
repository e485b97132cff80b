// The driver of one RAR run (first-volume lookup, listing for the total,
// extraction or test), and the recognition of a RAR archive.
#pragma once

#include <cstdint>
#include <string>

class CRarContext;

// Returns the run's exit code, a RAR_EXIT value.
int RunRarEngine(CRarContext& context, std::string archive, std::string destination,
                 std::string password);
// The first volume of the set that `archive` belongs to, or `archive`.
std::string FindFirstVolume(CRarContext& context, std::string archive);
// The sum of the unpacked sizes over the whole set.
std::int64_t CountRarBytes(CRarContext& context, std::string archive);
bool IsRarArchive(CRarContext& context, std::string path);
