#pragma once

// The error sound of the station's message windows: a WAV file from the
// sounds folder when it exists, the system beep otherwise. Playing never fails
// an operation.
//
// The folder is, in order: the environment's sounds folder (env::soundsFolder);
// the setting sons/pasta of the installation's configuration; the folder "sons"
// beside the module. The environment's sound player plays it (ReproduzSom in
// production, a recorder in tests).

#include <QString>

namespace dialogs {

QString pastaSons();
QString arquivoSomErro(); // <pastaSons>/erro.wav

// Plays the error sound (asynchronous; never throws).
void TocaSomErro();

// The production player: plays a WAV file (QSoundEffect), or beeps for an
// empty text. Must run on the user-interface thread.
void ReproduzSom(const QString &arquivo);

} // namespace dialogs
