// Hands the model the builders of this layer.
#pragma once

// Fills the model's builder table with the real builders. Programs call it at start-up, before
// any design is read; it may be called again.
void InstallBuilderSteps();
