/*
 * Decides from the host's preference bits whether a keyword is locked, and gives access to the
 * pairs of feature and preference bits. IsPolicyLockedKeyword gets the policy from HostPolicy,
 * then looks for a lock by section name and, failing that, by field offset.
 */
#include "setup/policy.h"

#include <algorithm>
#include <span>

#include "platform/text.h"
#include "varnix/startup.h"

namespace varnix::setup {
namespace {

// A preference bit locks whole sections, single fields, or both.
struct SectionLock {
  int bits;
  std::string_view name;
};

struct FieldLock {
  // A mask for GetPreferenceBit, which may join several bits: 12 is 8 + 4, and 2049 is 2048 + 1.
  int bits;
  std::span<const std::int16_t> offsets;
};

constexpr SectionLock kSectionLocks[] = {
    {128, "Billing"}, {4096, "BillOpt"}, {512, "Keywords"}, {4, "RoutesMap"}};

// Each of these lists must stay in ascending order, because it is searched by binary search; an
// offset out of order could be missed. An offset matches only if it is exactly equal, so 809 is
// not covered by 808.
constexpr std::int16_t kFieldsOf1[] = {
    808,  910,  921,  932,  2302, 2343, 2384, 2425, 2426, 2434, 2456, 3870, 3890, 5925, 5947, 5988,
    6029, 6070, 6071, 6079, 6101, 6125, 6166, 8400, 8431, 8462, 8493, 8677, 9000, 9041, 10921};
constexpr std::int16_t kFieldsOf2[] = {795,  797,  798,  800,  801,  803,  804,  806,  809,  811,
                                       813,  815,  816,  828,  829,  830,  831,  840,  842,  844,
                                       846,  854,  896,  900,  902,  906,  988,  1010, 1014, 1027,
                                       3534, 5753, 5943, 5944, 5945, 6299, 6300, 8762};
constexpr std::int16_t kFieldsOf8[] = {899, 1024, 1025, 5940, 7400};
constexpr std::int16_t kFieldsOf12[] = {7000, 7349, 7374};
constexpr std::int16_t kFieldsOf32[] = {3610, 8160, 8162, 8164, 8166, 8170, 8172,
                                        8174, 8176, 8178, 8180, 8184, 8188};
constexpr std::int16_t kFieldsOf64[] = {769, 779, 802, 1054, 2282};
constexpr std::int16_t kFieldsOf2049[] = {3886, 3906, 3910, 5872, 6347};

constexpr FieldLock kFieldLocks[] = {{1, kFieldsOf1},      {2, kFieldsOf2},   {8, kFieldsOf8},
                                     {12, kFieldsOf12},    {32, kFieldsOf32}, {64, kFieldsOf64},
                                     {2049, kFieldsOf2049}};

// Guards the index into `pairs_`: for other numbers the getters return 0 and the setters do
// nothing.
constexpr bool IsPair(int pair) { return pair == 0 || pair == 1; }

}  // namespace

const cVarnixPolicy& HostPolicy() {
  // Static, so that the returned reference stays valid after the call. The host's data is looked
  // up at each call, so a policy set later is found.
  static const cVarnixPolicy none;
  return g_pHostData != nullptr && g_pHostData->policy != nullptr ? *g_pHostData->policy : none;
}

bool IsPolicyLockedKeyword(std::string_view section, std::int32_t offset) {
  const cVarnixPolicy& policy = HostPolicy();
  const auto locksSection = [&](const SectionLock& lock) {
    return platform::EqualsNoCase(section, lock.name) && policy.GetPreferenceBit(lock.bits);
  };
  const auto locksField = [&](const FieldLock& lock) {
    return std::ranges::binary_search(lock.offsets, offset) && policy.GetPreferenceBit(lock.bits);
  };
  // One question about all bits comes first and spares the search of both tables. A section lock
  // ignores the offset, and a field lock ignores the section.
  return policy.GetPreferenceBit(~0) && (std::ranges::any_of(kSectionLocks, locksSection) ||
                                         std::ranges::any_of(kFieldLocks, locksField));
}

}  // namespace varnix::setup

using varnix::setup::IsPair;

int cVarnixPolicy::RetrieveFeatureBits(int pair) const {
  return IsPair(pair) ? pairs_[pair].features : 0;
}

int cVarnixPolicy::RetrievePreferenceBits(int pair) const {
  return IsPair(pair) ? pairs_[pair].preferences : 0;
}

// Replaces all feature bits of the pair at once and leaves its preferences alone.
void cVarnixPolicy::ReplaceFeatureBits(int pair, int bits) {
  if (IsPair(pair)) pairs_[pair].features = bits;
}

void cVarnixPolicy::ReplacePreferenceBits(int pair, int bits) {
  if (IsPair(pair)) pairs_[pair].preferences = bits;
}
