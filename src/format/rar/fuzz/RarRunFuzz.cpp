// libFuzzer target for whole RAR runs on arbitrary bytes, RAR 4 and RAR 5:
// the driver, the set walk, decryption, decoding through the decoder
// helper, and the output tree (test and extraction, with and without the
// fixtures' password), with a sink that does nothing.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "format/rar/RarContext.h"
#include "jobs/rar/RarEngine.h"
#include "format/rar/RarSink.h"

namespace {

const std::string& WorkFolder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/pelorix-run-fuzz-XXXXXX";
    if (!::mkdtemp(pattern)) std::abort();
    return std::string(pattern);
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::setenv("PELORIX_RAR_DECODER", PELORIX_RAR_DECODER_BUILT, 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string archive = WorkFolder() + "/input.rar";
  const std::string out = WorkFolder() + "/out";
  FILE* file = std::fopen(archive.c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  NullRarSink sink;
  CRarContext context(sink);
  context.m_test = size == 0 || (data[0] & 1) == 0;
  // The password of the encrypted seeds, for some inputs: the derivation
  // is slow by design.
  const std::string password = size > 0 && (data[0] & 2) ? "password" : "";
  RunRarEngine(context, archive, out, password);
  std::error_code ignored;
  std::filesystem::remove_all(out, ignored);
  return 0;
}
