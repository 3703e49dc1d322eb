#pragma once

class QCoreApplication;

// Loads Qt's own Russian texts (file and print dialogs, message-box buttons, error reasons)
// whatever the user's locale, since every text of the program itself is Russian. Returns false
// when Qt's Russian catalogue is not installed; the program then runs with Qt's English texts.
bool installQtTranslations(QCoreApplication& app);
