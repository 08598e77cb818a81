#pragma once

// The error sound of the station's message windows: a WAV file from the
// sounds folder when it exists, the system beep otherwise. Playing never fails
// an operation.
//
// The folder is, in order: what setPastaSons() set; the setting sons/pasta of
// the installation's configuration; the folder "sons" beside the module.

#include <QString>

#include <functional>

namespace dialogs {

QString pastaSons();
void setPastaSons(const QString &pasta);           // empty: back to the configured folder
QString arquivoSomErro();                          // <pastaSons>/erro.wav

// Plays the error sound (asynchronous; never throws).
void TocaSomErro();

// Replaces the player (tests): it receives the WAV file, or an empty text for the beep.
void setSomErroPlayer(std::function<void(const QString &arquivo)> player);

} // namespace dialogs
