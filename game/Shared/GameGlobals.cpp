/*
 * Hands every caller the same record, initialised once even if threads race.
 */
#include "Shared/GameGlobals.hpp"

std::shared_ptr<GameGlobals> GameGlobals::get()
{
    static const std::shared_ptr<GameGlobals> globals = std::make_shared<GameGlobals>();
    return globals;
}
