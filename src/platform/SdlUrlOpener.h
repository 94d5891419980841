#pragma once
// Makes UrlOpener use SDL's opener (the system's browser or store) while the window is open.

void InstallSdlUrlOpener();
