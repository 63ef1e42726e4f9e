#pragma once

#include <kobal/GameStartup.hpp>

/// Orvane's application: window settings from the player's settings, and the game scene first.
class Game : public kb::GameStartup
{
protected:
    void configure() override;
    /// The catalogue's pictures start decoding while the window opens and the loading screen shows.
    void prepare() override;
    void createFirstScene() override;
};
