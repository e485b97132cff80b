// Care for memory that holds passwords and keys: kept out of core dumps,
// wiped when no longer needed, and a process that is not dumpable (no core
// file, no ptrace or /proc/<pid>/mem access by other processes of the user)
// while it holds them.
#pragma once

#include <cstddef>
#include <string>

namespace base {

// Makes the process not dumpable for the rest of its life.
void MakeProcessNotDumpable();

// Leaves the pages that hold [data, data + size) out of core dumps.
void KeepOutOfCoreDumps(const void* data, std::size_t size);

// Gives the text a buffer of at least `capacity` bytes that is kept out of
// core dumps; a secret of up to that length assigned later stays in it.
void ReserveSecretText(std::string& text, std::size_t capacity);

// Overwrites memory with zeros in a way the compiler does not remove.
void SecureWipe(void* data, std::size_t size);

// Overwrites the text's whole buffer and empties it.
void WipeText(std::string& text);

}  // namespace base
