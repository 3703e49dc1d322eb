#pragma once

class QPushButton;

// The wizards' two buttons: the one that inserts (or saves) bold, the one that cancels red.
void styleWizardButtons(QPushButton& go, QPushButton& cancel);
