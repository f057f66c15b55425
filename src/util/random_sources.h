#pragma once
// Which random source to draw from. A draw from the wrong one either breaks a seeded run's
// repeatability or ties a presentational detail to the game's outcome, so pick by what the
// draw decides:
//
// - What a board's rules draw (the random cells of a new board, every refill):
//   `rules::RulesRandom()` in board/rules/rules_random.h, seeded with the run seed (`--seed`,
//   the script's `seed`). Nothing presentational may draw from it, or the same seed would give
//   other boards with effects on than without a screen or in the level analyser's model.
// - Presentation and unseeded helpers (effects' debris, pool and skin picks):
//   `GlobalRandom` in util/global_random.h, or `RandomHelper::Range` over it. Seeded with the
//   run seed too, but free for anyone to draw from, so nothing that decides play may use it.
// - A generator of its own seeded by a game number, fresh for each use so a number always gives
//   the same answer (the pinwheel's spot by level, the gift roll, the content generators):
//   `RandomPro` in util/random_pro.h.
// - The desktop ad network's outcomes (fill, failures): a generator of its own inside the
//   network, seeded from the run seed by the app, drawn on the network's thread; nothing else
//   draws from it, so asking for an ad never moves a board or an effect.
// - The A/B tests' variant draws (once per device): `ABTestRandom()` in
//   services/abtest/ab_test_random.h, seeded from the run seed; nothing else draws from it, so
//   a scripted run with `--seed` draws the same variants whatever else it plays.
// - `SeededRandom` in util/seeded_random.h is the generator type both run streams use; make
//   one directly only for a stream of that kind.
//
// This header declares nothing: it is the guide, and the place the sources' headers point to.
