#include "engine/scene/ref.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace Engine {
namespace {

struct Tracked : Trackable {};

// Objects of two kinds and of none, made and freed out of turn so that freed slots are taken again: a reference to
// a freed object stays empty whoever takes its slot, and a live one finds its own object.
TEST(RefTest, LivesOfKindsAndOfNoneNeverAnswerForEachOther) {
    const int kinds[] = {0, 1, 2};
    std::vector<std::unique_ptr<Tracked>> live;
    std::vector<Ref<Tracked>> liveRefs;
    std::vector<Ref<Tracked>> freedRefs;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 40; ++i) {
            const int kind = kinds[i % 3];
            const LifeKindScope scope(kind == 0 ? nullptr : &kinds[kind]);
            live.push_back(std::make_unique<Tracked>());
            liveRefs.emplace_back(live.back().get());
        }
        for (std::size_t i = round; i < live.size(); i += 3) {
            if (!live[i]) continue;
            freedRefs.push_back(liveRefs[i]);
            live[i].reset();
        }
        for (std::size_t i = 0; i < live.size(); ++i) {
            EXPECT_EQ(liveRefs[i].Get(), live[i].get()) << "round " << round << ", object " << i;
        }
        for (const Ref<Tracked>& freed : freedRefs) {
            EXPECT_FALSE(freed);
            EXPECT_THROW(*freed, std::logic_error);
        }
    }
}

}  // namespace
}  // namespace Engine
