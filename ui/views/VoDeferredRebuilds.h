// Rebuilds a later refresh makes anyway: while drawing is suspended, a view inside the root given here
// leaves Redraw's rebuild of its offscreen to the refresh that resuming the root's drawing runs. Set only
// where that refresh is certain; resuming or clearing the suspension ends it.
#pragma once

class VoView;

void VoDeferRebuildsUnder(VoView* root);
