// The coin balance as every screen with a coin box shows it: the box, the label and the coin
// burst at their fixed places, the balance read back from the store, and a coin award.
#pragma once

#include <string>

#include "engine/label.h"
#include "engine/particles.h"
#include "engine/sprite.h"

// Takes the shared store's handle, flushes it and reloads RuntimeAddCoinValue from
// "CoinScore" (keeping the value in memory when the key is not stored); a negative stored
// balance loads as 0.
void reloadCoinBalance();

std::string coinBalanceText(int coins);

// The balance after adding `amount`. The balance comes from the store, which a hand-edited or
// damaged file can set to any int, so the sum stops at the largest (or smallest) int instead of
// overflowing.
int addToBalance(int balance, int amount);

// Made and placed, not yet added to a parent; null only when the engine cannot make them.
engine::Sprite* makeCoinBox();
engine::Label* makeCoinLabel(int coins);
// Hidden until an award shows it.
engine::ParticleSystem* makeCoinBurst();

// Adds `amount` to the balance with its sounds and a one-second burst, updates the label and
// stores the new balance. A missing burst, label or store is skipped.
void awardCoins(int amount, engine::ParticleSystem* burst, engine::Label* label);
// The award's writes alone, silently: the balance, the label and the store, once.
void creditCoins(int amount, engine::Label* label);
