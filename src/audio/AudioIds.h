// The game's audio event paths, all in the bank "StandardEventBank", and the one-line way to play them.
#pragma once
#include "engine/audio/AudioSource.h"
#include <string_view>

namespace Plonkett {

class AudioIds {
public:
    static constexpr std::string_view ButtonClick = "StandardEventBank/BtnClick";
    static constexpr std::string_view ButtonClickBack = "StandardEventBank/BtnClickBack";
    static constexpr std::string_view ExtraLifeAwarded = "StandardEventBank/ExtraLifeAwarded";
    static constexpr std::string_view TouchSide = "StandardEventBank/TouchSideRandom";
    static constexpr std::string_view CurtainDown = "StandardEventBank/CurtainDown";
    static constexpr std::string_view CurtainUp = "StandardEventBank/CurtainUp";
    static constexpr std::string_view CountDown1 = "StandardEventBank/CountDown1";
    static constexpr std::string_view CountDown2 = "StandardEventBank/CountDown2";
    static constexpr std::string_view LogoSqueek = "StandardEventBank/LogoSqueek";
    static constexpr std::string_view PostGameSlideIn = "StandardEventBank/PostGameSlideIn";
    static constexpr std::string_view PostGameSlideOut = "StandardEventBank/PostGameSlideOut";
    static constexpr std::string_view ScoreTallyClick = "StandardEventBank/ScoreTallyClick";
    static constexpr std::string_view HighScore = "StandardEventBank/HighScore";
    static constexpr std::string_view Unlock = "StandardEventBank/Unlock";
    static constexpr std::string_view PuckHitStandard = "StandardEventBank/PuckHitStandard";
    static constexpr std::string_view PuckHitBumper = "StandardEventBank/PuckHitBumper";
    static constexpr std::string_view PuckHitDrum = "StandardEventBank/PuckHitDrum";
    static constexpr std::string_view PuckDeath = "StandardEventBank/PuckDeath";
    static constexpr std::string_view PointScored = "StandardEventBank/PointScored";
    static constexpr std::string_view VersusGameOver = "StandardEventBank/VersusGameOver";

    /// Every path above, in table order.
    static constexpr std::string_view All[] = {
        ButtonClick,      ButtonClickBack, ExtraLifeAwarded, TouchSide,   CurtainDown,
        CurtainUp,        CountDown1,      CountDown2,       LogoSqueek,  PostGameSlideIn,
        PostGameSlideOut, ScoreTallyClick, HighScore,        Unlock,      PuckHitStandard,
        PuckHitBumper,    PuckHitDrum,     PuckDeath,        PointScored, VersusGameOver,
    };

    /// Plays the registered event in 2D; null (and no log) when the path is not registered, a limit
    /// refuses, or there is no audio manager.
    static Engine::AudioSource* Play2D(std::string_view audioId);
};

} // namespace Plonkett
