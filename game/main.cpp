#include "DataLocation.hpp"
#include "Game.hpp"

#include <kobal/System/Platform.hpp>

int main(int, char** argv)
{
    kb::platform::useLargePages(argv);
    const datalocation::Choice where = datalocation::choose(datalocation::current());
    // No data is how a player meets a half-installed game: the one line says what to do, and it is not
    // treated as a crash.
    if (!datalocation::apply(where))
        return where.outcome == datalocation::Outcome::NoData ? 0 : 1;
    Game game;
    game.run();
    return 0;
}
