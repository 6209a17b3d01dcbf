// Storage of the play engine's shared tables.
#include "game/engine/bombs.h"
#include "game/engine/enemy_table.h"
#include "game/engine/players.h"

PlayerTable player;
int currentPlayer = 2;

BombTable bomb;
int bombActive = 0;
int bombOwner = 0;
int bossInvulnerable = 0;

EnemyTable enemy;
