#pragma once

#include <kobal/GameStartup.hpp>

/// Orvane's application: window settings from the player's settings, and the game scene first.
class Game : public kb::GameStartup
{
protected:
    void configure() override;
    void createFirstScene() override;
};
