/*
 * Feeds a HintBook hand-made moments at a fixed step, with no game or settings file behind it. The
 * book asks one callback whether a hint was seen and reports through the other when it shows one;
 * the fixture backs these with a set and a list, which the tests fill beforehand and read
 * afterwards. Resetting the book doesn't touch either of them, so a test that starts over clears
 * them itself.
 */
#include "Hints/HintBook.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace
{
constexpr float Step = 1.f / 60.f;

/// A book whose seen hints are kept here, as settings.cfg keeps them.
class HintBookTest : public ::testing::Test
{
protected:
    // The callbacks reach `seen` and `shown` through `this`. Both members are declared after the
    // book and so are built later, which means the callbacks must not run while the book is being
    // constructed.
    HintBook book{[this](Hint hint) { return seen.count(hint) > 0; },
                  [this](Hint hint)
                  {
                      seen.insert(hint);
                      shown.push_back(hint);
                  }};
    std::set<Hint> seen;
    // Keeps order and repeats, which the set would swallow.
    std::vector<Hint> shown;

    // Passes the same moment to every update: secondsFlying, for one, doesn't grow while this
    // runs.
    void play(float seconds, const ShipMoment& moment)
    {
        // The added half rounds to the nearest whole count, so that 3 seconds give 180 updates
        // even if the division lands just below.
        for (int i = 0; i < static_cast<int>(seconds / Step + 0.5f); ++i)
            book.update(Step, moment);
    }
};

struct MomentCase
{
    Hint hint;
    std::function<void(ShipMoment&)> set;
    /// A moment just short of it.
    std::function<void(ShipMoment&)> nearly;
};

// Each hint shows at its own moment and not just before it, and only once, however long the moment lasts.
TEST_F(HintBookTest, EachHintShowsOnceAtItsMoment)
{
    // The pairs bracket each limit: Overload shows at 0.86 but not at 0.84. Flux and FluxDamage
    // need two conditions, and their near miss keeps the ratio and drops the other.
    const std::vector<MomentCase> cases = {
        {Hint::Energy, [](ShipMoment& m) { m.secondsFlying = 2.f; },
         [](ShipMoment& m) { m.secondsFlying = 1.9f; }},
        {Hint::Flux,
         [](ShipMoment& m)
         {
             m.fluxRatio = 0.34f;
             m.energyFalling = true;
         },
         [](ShipMoment& m) { m.fluxRatio = 0.34f; }},
        {Hint::Overload, [](ShipMoment& m) { m.fluxRatio = 0.86f; },
         [](ShipMoment& m) { m.fluxRatio = 0.84f; }},
        {Hint::FluxDamage,
         [](ShipMoment& m)
         {
             m.fluxRatio = 0.41f;
             m.hit = true;
         },
         [](ShipMoment& m) { m.fluxRatio = 0.41f; }},
        {Hint::Stances, [](ShipMoment& m) { m.stanceChanged = true; }, [](ShipMoment&) {}},
        {Hint::MoveCost, [](ShipMoment& m) { m.moveAsked = true; }, [](ShipMoment&) {}},
        {Hint::Fade, [](ShipMoment& m) { m.fading = true; }, [](ShipMoment&) {}},
        {Hint::Pickups, [](ShipMoment& m) { m.pickupNear = true; }, [](ShipMoment&) {}},
        {Hint::Rim, [](ShipMoment& m) { m.nearRim = true; }, [](ShipMoment&) {}},
        {Hint::Boss, [](ShipMoment& m) { m.bossFighting = true; }, [](ShipMoment&) {}},
    };
    // A hint added without a case of its own fails here.
    ASSERT_EQ(cases.size(), static_cast<std::size_t>(HintCount));
    for (const MomentCase& c : cases)
    {
        SCOPED_TRACE(hints::name(c.hint));
        // Every other hint seen already, so that only this one can show.
        seen.clear();
        // Relies on the Hint values running from 0 to HintCount - 1 without holes.
        for (int i = 0; i < HintCount; ++i)
            if (static_cast<Hint>(i) != c.hint)
                seen.insert(static_cast<Hint>(i));
        shown.clear();
        book.reset();
        ShipMoment nearly;
        c.nearly(nearly);
        play(3.f, nearly);
        EXPECT_TRUE(shown.empty());
        EXPECT_FALSE(book.current());

        ShipMoment moment;
        c.set(moment);
        // A single update must be enough, straight after the near miss and without a reset.
        book.update(Step, moment);
        EXPECT_EQ(book.current(), c.hint);
        play(30.f, moment);
        EXPECT_EQ(shown, std::vector<Hint>{c.hint}) << "once, however long its moment lasts";
        EXPECT_FALSE(book.current());
    }
}

TEST_F(HintBookTest, OneHintShowsAtATimeTheUrgentFirstAndEachFadesInAndOut)
{
    ShipMoment moment;
    moment.secondsFlying = 5.f;
    moment.fading = true;
    moment.bossFighting = true;
    // Energy, Fade and Boss all qualify at once; Boss must win.
    book.update(Step, moment);
    ASSERT_EQ(book.current(), Hint::Boss);
    EXPECT_LT(book.opacity(), 0.1f) << "it fades in";
    play(1.f, moment);
    EXPECT_EQ(book.opacity(), 1.f);
    // One update, 1 second and this stretch end about 0.08 seconds before the hint's time is up,
    // inside the fade-out. The 0.2 seconds played next carry it past the end and into the gap.
    play(HintBook::ShowSeconds - 1.1f, moment);
    EXPECT_EQ(book.current(), Hint::Boss);
    EXPECT_LT(book.opacity(), 0.5f) << "and out";
    play(0.2f, moment);
    EXPECT_FALSE(book.current()) << "a pause between two hints";
    play(HintBook::GapSeconds, moment);
    EXPECT_EQ(book.current(), Hint::Energy);
    play(HintBook::ShowSeconds + HintBook::GapSeconds, moment);
    EXPECT_EQ(book.current(), Hint::Fade);
    EXPECT_EQ(shown, (std::vector<Hint>{Hint::Boss, Hint::Energy, Hint::Fade}));
}

TEST_F(HintBookTest, AHintSeenBeforeNeverShowsAndOneWhoseMomentPassedWhileWaitingIsDropped)
{
    seen.insert(Hint::Energy);
    ShipMoment moment;
    moment.secondsFlying = 5.f;
    moment.bossFighting = true;
    // Runs a second into the next turn, where Energy would show had it not been seen.
    play(HintBook::ShowSeconds + HintBook::GapSeconds + 1.f, moment);
    EXPECT_EQ(shown, std::vector<Hint>{Hint::Boss});

    // Three hints at once: the third waits two turns, longer than its moment is worth.
    book.reset();
    seen.clear();
    shown.clear();
    moment = ShipMoment();
    moment.bossFighting = true;
    moment.fluxRatio = 0.9f;
    moment.fading = true;
    book.update(Step, moment);
    // The three moments last for a single update; from here on the hints still waiting have
    // nothing to renew them.
    moment = ShipMoment();
    play(3.f * (HintBook::ShowSeconds + HintBook::GapSeconds), moment);
    EXPECT_EQ(shown, (std::vector<Hint>{Hint::Boss, Hint::Overload})) << "the fade's moment had passed";
    EXPECT_EQ(seen.count(Hint::Fade), 0u) << "it shows at its next moment";
    // A dropped hint was never marked as seen, so a new moment brings it back.
    moment.fading = true;
    play(1.f, moment);
    EXPECT_EQ(book.current(), Hint::Fade);
}
} // namespace
