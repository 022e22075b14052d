#pragma once

#include <vector>

#include "core/level/LevelModel.h"
#include "platform/engine/NodeTemplate.h"
#include "platform/engine/Vector3.h"

namespace lexiloop {

class Engine;
class GameSceneController;
class Sequence;

// How the play screen shows what the rules decided: the sounds and wheel feedback of each
// judged word, the letter and word flights (kept in the controller's flight lists) and the
// stage-clearing choreography before the results. Made by the play screen with its nodes;
// borrows the controller and the engine, owns nothing but the flights it starts.
class GameScenePresenter {
public:
    GameScenePresenter(Engine& engine, GameSceneController& controller, const NodeTemplate* confettiTemplate);
    GameScenePresenter(const GameScenePresenter&) = delete;
    GameScenePresenter& operator=(const GameScenePresenter&) = delete;

    static constexpr float ALREADY_FOUND_STEP_SECONDS = 0.05f;
    static constexpr float FLY_START_SCALE = 0.6f;
    static constexpr float FLY_PEAK_SCALE = 1.5f;
    static constexpr int FLY_SORTING_LIFT = 3000;
    static constexpr float RESULTS_STAGE_CLEAR_SECONDS = 1.0f;
    static constexpr float RESULTS_SHOW_SECONDS = 1.25f;
    static constexpr Vector3 CONFETTI_POSITION{0.0f, 1.5f, 0.0f};

    // Outcome presentations, in the order of the rules: A board word already found, B new board
    // word (B0 plays before the model changes), C extra word already found, D new extra word,
    // E no match. B ends in the controller's OnWordLettersLanded, D in OnOtherWordFlownOut.
    void PresentBoardWordAlreadyFound(const WordModel& word);
    void PresentNewBoardWordStart();
    void PresentNewBoardWord(const WordModel& word, const std::vector<WordModel*>& completedByCrossing);
    void PresentOtherWordAlreadyFound(const OtherWordModel& word);
    void PresentNewOtherWordStart();
    void PresentNewOtherWord(const OtherWordModel& word);
    void PresentNoMatch();

    // Hides the bar, bursts the confetti, clears the stage and opens the results screen.
    void PresentResults();
    // Stops every flight without its landing step and returns the flying pieces to the pool.
    void ClearFlights();

private:
    void RemoveSequence(const Sequence* sequence);

    Engine& engine_;
    GameSceneController& controller_;
    const NodeTemplate* confettiTemplate_;
};

}  // namespace lexiloop
