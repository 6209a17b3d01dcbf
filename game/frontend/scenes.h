// The scenes of the front end: one mode handler per scene, each running one
// frame of its scene per call.
#pragma once

void RunAttractSequence();      // Attract, and every mode outside 1..17
void RunStartScreen();          // StartScreen
void RunPilotSelect();          // PilotSelect
void RunRecordsScreen();        // Records
void RunOptionsScreen();        // Options
void RunPracticeMenu();         // PracticeMenu
void RunGameOver();             // GameOver
void RunEndOfGame();            // EndOfGame
void RunPauseMenu();            // PauseMenu
void RunContinueCountdown();    // ContinueCountdown
void RunSecondLoopInterlude();  // SecondLoopInterlude
void RunTutorial();             // Tutorial

// The title menu over the attract sequence: one frame of the five rows, the
// cursor and the chosen row's action.
void RunTitleMenu();
// The animated high-score table of the current difficulty, timed by
// sceneFrame; highlight > 0 marks the rows of rankPosition.
void DrawRankingBoard(int highlight);
// Links each ranking entry to the first ReplayList row that recorded it.
void MatchRankingReplays();
