#pragma once

// The printer output of the labels (unit U_Impressao): the four routines
// that send a rendered layout or a print file to a port or to the spooler.
// They choose the route from the station's printer port and hand the job to
// the environment's printer transport (env::printerTransport(); the plant's
// is labels/transporte_impressora.h):
//
//   port text          ImprimePorta (ZPL)         ImprimeArquivoPorta (print files)
//   ----------------   ------------------------   ---------------------------------
//   GENERIC, any case  RAW spooler job to the     the same, the port text as filter
//                      first printer named
//                      *GENERIC*, else the
//                      default printer
//   TSPRN (exact)      plain-text job to the      plain-text job to the default printer
//                      default printer
//   PRN (exact)        the device (LPT1)          plain-text job to the default printer
//   host:port          raw TCP job                raw TCP job
//   anything else      the device or file         the device or file
//                      (env::devicePath)          (env::devicePath)
//
// A port job is the text in UTF-8 followed by CR LF; a RAW spooler job has no
// line break added.
//
// All of it runs on the label worker's thread and never opens a window: the
// routines that report to the operator do it through the Mensageiro they are
// given (the worker's message step).

#include <QString>

#include <functional>

namespace labels {

// Shows a message to the operator: text, font size, error sound.
using Mensageiro = std::function<void(const QString &texto, int tamanhoFonte, bool disparaSomErro)>;

// Sends one job. A text that is blank after trimming is not sent. Any failure
// raises ErroImpressao "Problemas ao abrir conexão com a porta <porta> da
// impressora !", with the printer's reason on the next line.
void ImprimePorta(const QString &texto, const QString &porta);

// A RAW spooler job to the first installed printer whose upper-cased name
// contains the upper-cased filter, else to the default printer. A job the
// spooler does not take raises env::TransportError: the label then counts as
// not printed (it used to be lost without a word and counted as printed).
void ImprimeSpoolRaw(const QString &filtro, const QString &texto);

// Sends a print file to a port: its lines joined without separators, then
// CR LF. Shows its own messages (font 20, error sound) and returns true when a
// failure occurred.
bool ImprimeArquivoPorta(const QString &arquivo, const QString &porta, const Mensageiro &mensagem);

// Sends a print file to the spooler unchanged (a RAW job) on the named printer,
// or the default one when no name is given. Shows its own messages (font 9,
// error sound); returns 0 on success, else the error code.
int ImprimeArquivoSpool(const QString &arquivo, const QString &impressora, const Mensageiro &mensagem);

} // namespace labels
