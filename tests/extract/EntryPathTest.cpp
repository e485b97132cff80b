// The name and link-target rules, case by case.
#include <gtest/gtest.h>

#include "EntryPath.h"

namespace {

using Parts = std::vector<std::string>;

// A name is split at slashes and backslashes, and empty or "." parts are dropped, so
// "./dir//a.txt" gives dir and a.txt. nullopt means refused: a ".." part is refused even in
// "dir/..", which would not leave the root, while "..a" is an ordinary name.
TEST(EntryPathTest, StoredNamesSplitOrAreRefused) {
  const struct {
    const char* name;
    std::optional<Parts> parts;
  } cases[] = {
      {"a.txt", Parts{"a.txt"}},
      {"dir/sub/a.txt", Parts{"dir", "sub", "a.txt"}},
      {"dir\\sub\\a.txt", Parts{"dir", "sub", "a.txt"}},
      {"./dir//a.txt", Parts{"dir", "a.txt"}},
      {"..a/b..", Parts{"..a", "b.."}},
      {"../a.txt", std::nullopt},
      {"dir/../../a.txt", std::nullopt},
      {"dir/..", std::nullopt},
      {"..\\a.txt", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"\\a.txt", std::nullopt},
      {"C:a.txt", std::nullopt},
      {"c:/a.txt", std::nullopt},
      {"", std::nullopt},
      {".", std::nullopt},
      {"dir/", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitStoredName(c.name), c.parts) << c.name;
}

// The parts before the link's own name give the depth it may climb. From d/e/l two ".." reach the
// root and pass; from d/l the second is one too many. Backslashes do not separate here.
TEST(EntryPathTest, LinkTargetsMustStayInside) {
  const struct {
    Parts link;
    const char* target;
    bool inside;
  } cases[] = {
      {{"l"}, "file", true},
      {{"l"}, "dir/file", true},
      {{"l"}, ".", true},
      {{"d", "l"}, "../file", true},
      {{"d", "e", "l"}, "../../x/y", true},
      {{"l"}, "../file", false},
      {{"d", "l"}, "../../file", false},
      {{"l"}, "/etc/passwd", false},
      {{"l"}, "", false},
      {{"l"}, "dir/../file", false},  // "dir" may be a link itself
      {{"d", "l"}, "./../x", true},
      {{"l"}, "a\\..\\..\\b", true},  // one odd name to the kernel, not a climb
  };
  for (const auto& c : cases) EXPECT_EQ(IsLinkTargetInside(c.link, c.target), c.inside) << c.target;
}

}  // namespace
