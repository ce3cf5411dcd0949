/*
 * Checks dot-segment removal on bare paths, then on whole addresses through CanonicalAddress. In
 * the address cases only the path changes: the scheme, the authority, the query and the fragment
 * pass through as typed. Addresses that are not absolute, and bytes that would need escaping, are
 * left as they are.
 */
#include "pictures/http/canonical_address.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace chatmock::pictures {
namespace {

// One path case: its test name, the input path and the expected result.
struct DotCase {
  std::string name;
  std::string path;
  std::string canonical;
};

// Failure output shows the case name instead of its fields.
void PrintTo(const DotCase& c, std::ostream* out) { *out << c.name; }

class RemoveDotSegmentsTest : public ::testing::TestWithParam<DotCase> {};

TEST_P(RemoveDotSegmentsTest, ResolvesDotSegments) { EXPECT_EQ(RemoveDotSegments(GetParam().path), GetParam().canonical); }

// "." segments drop, and each ".." removes the segment before it, e.g. "/a/b/c/./../../g" becomes
// "/a/g". A ".." that would climb past the root stops there, so "/qzone/../../50" gives "/50".
// Escaped dots and dots inside names are not segments.
INSTANTIATE_TEST_SUITE_P(
    Paths, RemoveDotSegmentsTest,
    ::testing::Values(DotCase{"PlainPathUntouched", "/qzone/1/1/50", "/qzone/1/1/50"},
                      DotCase{"ParentsPastTheRootStopThere", "/qzone/../../50", "/50"},
                      DotCase{"CurrentDirectoryDropped", "/a/./b", "/a/b"},
                      DotCase{"ParentDropsOneSegment", "/a/b/../c", "/a/c"},
                      DotCase{"RfcExample", "/a/b/c/./../../g", "/a/g"},
                      DotCase{"RfcRelativeExample", "mid/content=5/../6", "mid/6"},
                      DotCase{"TrailingDotKeepsTheSlash", "/a/.", "/a/"},
                      DotCase{"TrailingParentKeepsTheSlash", "/a/b/..", "/a/"},
                      DotCase{"OnlyParent", "/..", "/"}, DotCase{"OnlyDot", "/.", "/"},
                      DotCase{"EmptySegmentsKept", "/qzone///50", "/qzone///50"},
                      DotCase{"ParentRemovesAnEmptySegment", "/a//../b", "/a/b"},
                      DotCase{"DotsInsideNamesStay", "/a.b/..c/d../.e/...", "/a.b/..c/d../.e/..."},
                      DotCase{"EscapedDotsAreNotSegments", "/a/%2e%2e/b/%2E", "/a/%2e%2e/b/%2E"},
                      DotCase{"UnsafeBytesPassAsTyped", "/a b/\xC4\xE3/../c", "/a b/c"},
                      DotCase{"Empty", "", ""}, DotCase{"Root", "/", "/"}),
    [](const auto& info) { return info.param.name; });

// One address case: its test name, the input address and the expected canonical form.
struct AddressCase {
  std::string name;
  std::string address;
  std::string canonical;
};

void PrintTo(const AddressCase& c, std::ostream* out) { *out << c.name; }

class CanonicalAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(CanonicalAddressTest, ResolvesThePathAlone) {
  EXPECT_EQ(CanonicalAddress(GetParam().address), GetParam().canonical);
}

// A leading or trailing space, or a control byte, is neither trimmed nor escaped. Dots written as
// the host are not a path segment.
INSTANTIATE_TEST_SUITE_P(
    Addresses, CanonicalAddressTest,
    ::testing::Values(
        AddressCase{"AvatarAddress", "http://qlogo.store.qq.com/qzone/1/1/50", "http://qlogo.store.qq.com/qzone/1/1/50"},
        AddressCase{"TypedParentsClimbOutOfTheFolder", "http://h/qzone/../../50", "http://h/50"},
        AddressCase{"QueryAndFragmentKeepTheirDots", "http://h/a/../b?x=/../y#/./z", "http://h/b?x=/../y#/./z"},
        AddressCase{"QueryRightAfterTheHost", "http://h?x=/../y", "http://h?x=/../y"},
        AddressCase{"FragmentEndsThePath", "http://h/a/..#../b", "http://h/#../b"},
        AddressCase{"AuthorityUntouched", "http://user:p.w@h:81/./x", "http://user:p.w@h:81/x"},
        AddressCase{"DotsAsHostAreNoSegment", "http://../../a", "http://../a"},
        AddressCase{"NoPath", "http://h", "http://h"},
        AddressCase{"NotAnAbsoluteAddress", "h/a/../b", "h/a/../b"},
        AddressCase{"NothingTrimmedOrEscaped", " http://h/a b/../\x01 ", " http://h/\x01 "}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace chatmock::pictures
