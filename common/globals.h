// Process-wide game state. Plain data, zero when the process starts, touched only on the frame
// loop's thread; only the key-value store keeps anything across runs.
#pragma once

#include "engine/base.h"
#include "engine/store.h"

// 1 while an exit popup lies over a repair scene.
extern int open_check;
// By customer number: 1 marks the customer the customer scene shows next.
extern int Customerview_Var[12];
// By shelf level: 1 for an unlocked level.
extern int LevelNumInLvlScr[12];
// The coin balance, mirrored in "CoinScore".
extern int RuntimeAddCoinValue;
// Shelf level of the running repair scene; chooses the exit popup's analytics names.
extern int ExitpopupLevel;
// Design position of the icon ad's centre, stored before each request to show it.
extern int StoreiconadX;
extern int StoreiconadY;
// True once the ad service has reported a loaded rewarded video.
extern bool LockManage;
// By repair-state number: 2 once that toy was repaired in this process.
extern int ToyClean_Var[12];
// Non-owning handles of the one shared store.
extern engine::KeyValueStore* UserDCoinManage;
extern engine::KeyValueStore* OpenLevelInLevel[12];
// Window size in device pixels, read once at launch before the design size applies.
extern engine::Size ResolutionSize;
extern float Device_Resosultion_Height;

// A new launch in a process that ran the game before (the host made its activity again):
// every value back to what a new process has, except the two the game keeps for the rest of
// the process on purpose, LockManage (the ad service reported a rewarded video loaded and
// does not report it again) and ToyClean_Var (a toy repaired in this process stays repaired
// on the shelf). The reward listener registration goes too.
void resetForNewLaunch();
// Back to the state of a new process, everything (tests and the simulator start many games
// in one).
void resetProcessState();
