#pragma once

class DocumentsController;
class RecoveryController;
class TMAIN;

// The recovery file of unsaved text and the auto-save tick (Timer1), which saves only a modified
// document bound to a file.
RecoveryController& wireRecovery(TMAIN& main, DocumentsController& documents);
