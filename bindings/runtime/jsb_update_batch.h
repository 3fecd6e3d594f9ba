#pragma once
// Script update(dt) overrides of a run of consecutive per-frame update targets
// are called from one loop in script: one native-to-script call per run, not
// one per target.

namespace mirel2d {
class UpdateBatcher;
}

// The batcher handed to the engine scheduler with the per-frame updates of
// schedule wrappers; its targets are JSScheduleWrapper engine targets.
mirel2d::UpdateBatcher* script_update_batcher();
