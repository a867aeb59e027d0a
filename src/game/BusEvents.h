#pragma once

namespace varnholt {

// Names of the events on the game's bus (EvntMed) that several parts of the game send or
// listen for, so that a sender and its listeners cannot drift apart. Events sent and heard
// within one class keep their names there.
struct BusEvents {
    // --- a run's course ---------------------------------------------------------------------
    // The run is set up: its beings initialise themselves.
    static constexpr const char* INITIALIZE_GAMEPLAY = "initializeGameplay";
    // The launch meter starts; its tap sends LAUNCH_CHAR.
    static constexpr const char* BEGIN_LAUNCHING = "beginLaunching";
    static constexpr const char* LAUNCH_CHAR = "launchChar";
    // The run controller fires the knight off the rocket.
    static constexpr const char* LAUNCH_MAIN_CHAR = "launchMainChar";
    // The knight's climb proper begins: spawning, lava, input.
    static constexpr const char* BEGIN_MAIN_GAMEPLAY = "beginMainGameplay";
    static constexpr const char* FINISHED_WAVE = "finishedWave";
    static constexpr const char* SPAWN_BONUS = "spawnBonus";
    static constexpr const char* SPAWN_SPECIAL_FINISH = "spawnSpecialFinish";
    static constexpr const char* ENTER_FLOOR_CUTSCENE = "enterFloorCutscene";
    static constexpr const char* EXIT_FLOOR_CUTSCENE = "exitFloorCutscene";
    static constexpr const char* BG_STOP_SCROLL = "bgStopScroll";
    static constexpr const char* BG_RESUME_SCROLL = "bgResumeScroll";
    static constexpr const char* POTION_TAKEN = "potionTaken";
    static constexpr const char* BOMB = "bomb";
    // The knight's death begins.
    static constexpr const char* DIE_BEGIN = "dieBegin";

    // --- pause and the run's end ------------------------------------------------------------
    static constexpr const char* PAUSE_GAME = "pauseGame";
    static constexpr const char* RESUME_GAME = "resumeGame";
    // Every object of the run ends (CoreClip and what lives as long as the run).
    static constexpr const char* DESTROY_ALL_CORE_CLIPS = "destroyAllCoreClips";
    // Heard by the camera, its obstacles, the environment displays and the flash effects,
    // which then end; nothing in the game sends it.
    static constexpr const char* DESTROY_ALL = "destroyAll";

    // --- missions ---------------------------------------------------------------------------
    // Sent once at start-up after the missions are chosen, and when the chosen missions change.
    static constexpr const char* POPULATE_MISSIONS = "populateMissions";
    static constexpr const char* UPDATE_MISSIONS = "updateMissions";
    // A mission bought from its entry; the front controller saves the player record.
    static constexpr const char* MISSION_BOUGHT = "missionBought";
};

}  // namespace varnholt
