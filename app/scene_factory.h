// The scene factory: the one place that names every repair scene. The screens and the frame sit
// below the scenes and reach them, and the exit popup, through the links of common/ (the repair
// scene of each customer, the popup's opener); the root fills those links at launch.
#pragma once

// Sets the links; the same again at a later launch.
void linkScenes();
