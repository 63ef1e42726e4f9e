#pragma once

#include <SFML/Window/VideoMode.hpp>

#include <json/value.h>

#include <string>

namespace kb
{
/// The player's choices (screen mode, a resolution per screen mode, music and sound volume, vertical
/// sync, the screen effects, and the comfort settings: screen shake and reduced flashes), kept in memory
/// as one JSON document and stored in the settings file.
class Settings
{
public:
    /// The document; after load() it always holds every key with a value of the right type. Written by
    /// load() and the setters (the settings screen and the controls apply through them), emptied by
    /// kb::shutdownServices() after the program saved it.
    static Json::Value root;
    /// Path of the settings file, relative to the working directory. Chosen once at start, before load(),
    /// by the game's choice of data folder; it lives for the process.
    static std::string fileName;

    /// Reads the file, repairing what is missing or wrong; a missing, empty or unreadable file is replaced
    /// by the defaults at once, an unreadable one only once a copy of it is kept beside it (reported). First
    /// removes what a save killed before it ended left behind.
    static void load();
    /// Fills in missing keys, replaces values of the wrong type by their defaults and clamps volumes and
    /// the screen shake.
    static void validate();
    static void resetToDefaults();
    /// Replaces the file as a whole, so that it is never left half written. False when it could not be
    /// written; the error has been reported and the document is unchanged.
    static bool save();

    /// 0 windowed, 1 fullscreen, 2 full windowed; any other value stores 0. Saves.
    static void setScreenMode(unsigned mode);
    static void setResolution(bool full, unsigned width, unsigned height);
    static void setSoundVolume(float volume);
    static void setMusicVolume(float volume);
    /// Takes effect on the open window with Window::applyFramePacing(), on others when they open.
    static void setVsync(bool on);
    /// How strongly the screen shakes, in percent of the full shake: clamped to 0 ... 100 and rounded to
    /// a whole percent. Does not save.
    static void setScreenShake(float percent);
    /// Does not save.
    static void setReduceFlashes(bool on);
    /// Whether the world is drawn through the scan-line and vignette pass; the next frame follows. Does not
    /// save.
    static void setScreenEffects(bool on);

    /// The video mode of a screen mode; an empty mode for values other than 0, 1 and 2.
    static sf::VideoMode videoMode(unsigned mode);

    static unsigned screenMode();
    static float musicVolume();
    static float soundVolume();
    /// Whether frames wait for the display's refresh; true unless the player turned it off.
    static bool vsync();
    /// 0 ... 100; 100 unless the player turned it down.
    static float screenShake();
    /// Whether flashes are dimmed and slowed; false unless the player turned it on.
    static bool reduceFlashes();
    /// Whether the world goes through the scan-line and vignette pass; true unless the player turned it off
    /// (which also spares a slow machine the pass).
    static bool screenEffects();
};
} // namespace kb
