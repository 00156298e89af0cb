#!/usr/bin/env python3
"""Writes the mission table, the spawn pool and the arsenal into data/game.json.

The curve: missions get more waves (one more every four missions, up to five) and bigger waves
(up to twelve soldiers), the inner edge of the spawn band creeps outwards, and the soldiers grow
from gentle in the first missions to full strength, then a little sharper. Run it after
changing the curve; hand edits to those sections of game.json are overwritten.
"""
import json
import pathlib

GAME_JSON = pathlib.Path(__file__).resolve().parent.parent / "data" / "game.json"
LEVELS = 55
GRID = [-45, -30, -15, 0, 15, 30, 45]


# Soldiers come to full strength at this mission; before it they aim worse, hit softer and take
# longer to open fire, so that a newcomer learns the controls while winning.
FULL_STRENGTH = 8
# Past full strength they sharpen a little with every mission, up to this much.
SHARPEST = 0.2


def soldier_factors(n):
    if n < FULL_STRENGTH:
        t = (n - 1) / (FULL_STRENGTH - 1)
        return {
            "soldier_accuracy": round(0.5 + 0.5 * t, 2),
            "soldier_damage": round(0.6 + 0.4 * t, 2),
            "soldier_reaction": round(2.5 - 1.5 * t, 2),
        }
    extra = min(SHARPEST, 0.025 * (n - FULL_STRENGTH))
    return {
        "soldier_accuracy": round(1 + extra, 3),
        "soldier_damage": round(1 + extra / 2, 3),
        "soldier_reaction": 1.0,
    }


def level(n):
    waves = min(5, 1 + n // 4)
    base = 3 + n // 4
    sizes = [min(12, base + i * (1 + n // 10)) for i in range(waves)]
    return {
        "waves": sizes,
        "min_distance": 12 + (n % 5),
        "max_distance": 60 if n % 7 else 0,
        "enemies_in_level": sum(sizes),
        **soldier_factors(n),
    }


def spawn_points():
    # Every crossing of the grid is open ground; the buildings stand between crossings.
    return [[x, 0, z] for x in GRID for z in GRID if not (x == 0 and z == 0)]


def main():
    config = json.loads(GAME_JSON.read_text())
    config["levels"] = [level(n) for n in range(1, LEVELS + 1)]
    config["spawn_points"] = spawn_points()
    GAME_JSON.write_text(json.dumps(config, indent=2) + "\n")


if __name__ == "__main__":
    main()
