// The lighting values the rainbow and the fairy dust give their lighting set in place of the set's own:
// the first light's "ShadowRadius" 10, "Antiglare" 0.86, "BalanceShading" off, each as value and
// default and always written.
#pragma once

class VoShading;

void SetOwnLightingDefaults(VoShading& shading);
