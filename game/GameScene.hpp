#pragma once

#include <kobal/System/Scene.hpp>

/// The play field. For now it shows the empty arena backdrop; the level, the player and the waves build
/// on it.
class GameScene : public kb::Scene
{
public:
    void load() override;
    void unload() override;
    void handleEvent(const sf::Event& event) override;
    void update() override;
    void draw() override;
};
