#pragma once

#include <QString>

class DocumentOperations;

// A save written in place that was cut off (a kill, a power cut) may have left the file torn.
// Its copy of the old bytes is offered back: "Да" puts them back byte for byte, "Нет" gives the
// copy up. Each question names the file; a failed restore is reported and keeps the copy.
namespace interrupted_save_offer {

// Every interrupted save recorded in the program's folder for safety copies (at start).
void offerAll(DocumentOperations& ops, const QString& folder);
// Those of one file, before it is opened.
void offerFor(DocumentOperations& ops, const QString& path, const QString& folder);

} // namespace interrupted_save_offer
