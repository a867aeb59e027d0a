/*
 * Builds a run's level in two phases and later takes its drawing apart. makeLevel settles the
 * class, and create then runs setUp, where the subclass fills its lists before the layer stack is
 * made. destroy moves the stack into a local reference, which keeps it alive until its children
 * are off.
 */
#include "game/gameplay/levels/Level.h"

#include <algorithm>
#include <cstdio>

#include "game/EventCache.h"
#include "game/gameplay/levels/Level1.h"
#include "game/gameplay/levels/Level2.h"
#include "game/visual/LevelSprite.h"

namespace varnholt {

vh::Ref<Level> Level::makeLevel(int index) {
    if (index < 0 || index >= LEVEL_COUNT) {
        // An index of -1 is held to 0, and one of 5 to 1.
        const int held = std::clamp(index, 0, LEVEL_COUNT - 1);
        std::fprintf(stderr, "level: there is no level %d; level %d is played instead\n", index, held);
        index = held;
    }
    if (index == ENDLESS) return create<Level2>();
    return create<Level1>();
}

void Level::setUp() {
    setBasicSpawns();
    setTimeline();
    content = vh::make<LevelSprite>();
}

void Level::destroy() {
    if (!content) return;
    // Dropped first, so that a listener of "destroyed" that reaches the level finds it gone.
    const vh::Ref<LevelSprite> stack = std::move(content);
    content = nullptr;
    if (auto* parent = stack->parent()) parent->removeChild(stack.get());
    stack->dispatchEvent(EventCache::event("destroyed"));
    // Counting down keeps the indexes still to be visited valid as children go.
    for (int i = stack->numChildren() - 1; i >= 0; --i) stack->removeChildAt(i);
}

}  // namespace varnholt
