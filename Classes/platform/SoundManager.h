#pragma once
// The player's two sound switches (music and effects), kept under "music" and
// "sound" in the key-value store, and the one way to play music and effects.
// Static members only; main thread only.

class SoundManager {
public:
    // Both true when the process starts.
    static bool m_turnOnMusic;
    static bool m_turnOnSFX;

    // Switches from the store ("music", "sound"; true when absent).
    static void loadsetting();
    static void saveSetting();
    static bool isMusicTurnOn();
    static bool isSoundTurnOn();
    // Music on: stores it and (re)starts the lobby music from its beginning.
    static void setTurnOnMusic();
    static void setTurnOffMusic();
    static void setTurnOnSFX();
    static void setTurnOffSFX();
    // Plays an effect once (or looping) unless effects are off.
    static void playSFX(const char* path, bool loop = false);
    // Stops the music; its data stays loaded.
    static void stopBackgroundMusic();
    // Table music, looping; callers test the music switch themselves.
    static void setTurnOnMusicInGame();
    // Slot-machine music, looping, only while music is on.
    static void playSoundMusisSlot();
};
