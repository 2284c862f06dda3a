#pragma once
// Tests of steps that take the processor's byte shuffles where it has them:
// each runs twice, with the shuffles and the plain way.
//
//   class Suite : public testing::BothWays {};
//   INSTANTIATE_TEST_SUITE_P(Prefix, Suite, ::testing::Bool(), testing::WayName);
#include <gtest/gtest.h>

#include <string>

#include "core/byte_shuffles.h"

namespace tivoran::testing {

class BothWays : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { AllowByteShuffles(GetParam()); }
  void TearDown() override { AllowByteShuffles(true); }
};

inline std::string WayName(const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "Shuffled" : "Plain";
}

}  // namespace tivoran::testing
