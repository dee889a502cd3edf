// A live list walks, in place order, the entries live when the walk reaches them, whether its order was
// kept up to date between walks or has to be rebuilt, and whatever the visits themselves switch on, off,
// add or remove. Checked against a plain model that looks at every place in turn.
#include "engine/core/LiveList.h"
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

using Engine::LiveList;

namespace {

struct Item {
    int id;
};

/// Seeded steps, so that a failure repeats.
struct Dice {
    uint32_t state;
    uint32_t Next(uint32_t below) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % below;
    }
};

/// The list kept naively, and changed alike on the real one when it is given.
struct Model {
    std::vector<Item*> items;
    std::vector<bool> live;
    LiveList<Item>* list = nullptr;

    void Add(Item* item, bool on) {
        items.push_back(item);
        live.push_back(on);
        if (list) {
            EXPECT_EQ(list->Add(item, on), items.size() - 1);
        }
    }
    /// One random change: a switch, an addition or a removal.
    void Change(Dice& dice, std::vector<Item>& pool) {
        const uint32_t kind = dice.Next(10);
        if (kind == 0 || items.empty()) return Add(&pool[items.size() % pool.size()], dice.Next(2) == 0);
        const size_t place = dice.Next(static_cast<uint32_t>(items.size()));
        const bool on = dice.Next(2) == 0;
        if (!items[place]) return;
        if (kind == 1) {
            items[place] = nullptr;
            live[place] = false;
            if (list) list->Clear(place);
        } else {
            live[place] = on;
            if (list) list->SetLive(place, on);
        }
    }
    /// A walk that looks at each place that existed when it began; a visit may change the list.
    template <typename Visit> void Walk(Visit&& visit) {
        const size_t n = items.size();
        for (size_t i = 0; i < n; ++i)
            if (live[i] && items[i]) visit(items[i]);
    }
};

} // namespace

TEST(LiveList, WalksTheEntriesLiveWhenReachedAsAPlaceByPlaceWalkWould) {
    std::vector<Item> pool(64);
    for (size_t i = 0; i < pool.size(); ++i)
        pool[i].id = static_cast<int>(i);
    for (uint32_t seed : {1u, 7u, 42u}) {
        SCOPED_TRACE(seed);
        LiveList<Item> list;
        Model model{{}, {}, &list};
        Dice dice{seed};
        for (int i = 0; i < 24; ++i)
            model.Add(&pool[static_cast<size_t>(i)], i % 3 != 0);
        for (int round = 0; round < 300; ++round) {
            // Changes between walks, which the list folds into its order.
            for (uint32_t c = dice.Next(4); c > 0; --c)
                model.Change(dice, pool);
            // Every third walk the visits change the list too; the model replays the same changes
            // on its own copy at the same visits.
            const bool changing = round % 3 == 0;
            Model replay{model.items, model.live, nullptr};
            Dice walkDice = dice, replayDice = dice;
            std::vector<int> walked, expected;
            list.Walk([&](Item* item) {
                walked.push_back(item->id);
                if (changing && walkDice.Next(3) == 0) model.Change(walkDice, pool);
            });
            replay.Walk([&](Item* item) {
                expected.push_back(item->id);
                if (changing && replayDice.Next(3) == 0) replay.Change(replayDice, pool);
            });
            ASSERT_EQ(walked, expected) << "round " << round;
            dice = walkDice;
            if (round % 17 == 0) list.CloseGaps([](Item*, size_t) {});
            if (round % 17 == 0) {
                // The model closes its gaps alike.
                Model closed{{}, {}, nullptr};
                for (size_t i = 0; i < model.items.size(); ++i)
                    if (model.items[i]) closed.Add(model.items[i], model.live[i]);
                model.items = closed.items;
                model.live = closed.live;
            }
        }
    }
}
