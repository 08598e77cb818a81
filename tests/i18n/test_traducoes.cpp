// The module's Spanish and English texts: every message of i18n/*.ts is
// finished and keeps what the code relies on (placeholders, accelerators,
// line breaks, the blanks that join concatenated pieces); the compiled .qm
// files translate known station texts; the data module finds them beside its
// binary and switches languages with them.

#include "dialogs/porta_impressao.h"
#include "session/datamodule_library.h"

#include "tests/support/offscreen_app.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

#include <map>
#include <string>
#include <vector>

#ifndef ESTACAO_LIB_DIR_DEFAULT
// pastaBiblioteca returns this default only when ESTACAO_BIN_DIR is unset or empty; a build that
// defines the macro replaces it.
#define ESTACAO_LIB_DIR_DEFAULT ""
#endif

namespace {

// Root of the source tree: ESTACAO_SOURCE_DIR when set and non-empty, otherwise the build's
// ESTACAO_SOURCE_DIR_DEFAULT. caminhoTs builds the .ts paths from it.
QString pastaFontes()
{
    const QString env = qEnvironmentVariable("ESTACAO_SOURCE_DIR");
    return env.isEmpty() ? QStringLiteral(ESTACAO_SOURCE_DIR_DEFAULT) : env;
}

// Where the data module looks when its code is linked into a program: the
// program's own folder (build/bin, where this test runs from).
QString pastaPrograma()
{
    return QCoreApplication::applicationDirPath();
}

// Where libetiquetas.so lives (build/lib).
QString pastaBiblioteca()
{
    // The variable names the bin folder, so the library folder is its sibling: /b/bin gives
    // /b/bin/../lib.
    const QString env = qEnvironmentVariable("ESTACAO_BIN_DIR");
    if (!env.isEmpty())
        return QDir(env).absoluteFilePath(QStringLiteral("../lib"));
    return QStringLiteral(ESTACAO_LIB_DIR_DEFAULT);
}

// One <message> as leTs reads it. The XML line where the message opens is kept so that problem
// reports can point at it.
struct Mensagem {
    QString contexto;
    QString fonte;
    QStringList traducoes; // one, or the plural forms
    QString tipo;          // "" when finished
    int linha = 0;
};

// Result of reading one .ts file: the TS language attribute, every message in document order, and
// an erro that is non-empty only when the file could not be opened or the XML was malformed.
struct ArquivoTs {
    QString idioma;
    std::vector<Mensagem> mensagens;
    QString erro;
};

// Streams the XML once, keeping the latest context name and a pointer to the message being filled.
// The pointer stays valid because push_back happens only when a new <message> opens, and atual is
// moved to that new last element at once.
ArquivoTs leTs(const QString &caminho)
{
    ArquivoTs ts;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        ts.erro = QStringLiteral("cannot open ") + caminho;
        return ts;
    }
    QXmlStreamReader xml(&f);
    QString contexto;
    Mensagem *atual = nullptr;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto nome = xml.name();
        if (nome == QLatin1String("TS")) {
            ts.idioma = xml.attributes().value(QLatin1String("language")).toString();
        } else if (nome == QLatin1String("context")) {
            // Clearing here keeps a context without a <name> from inheriting the previous one.
            contexto.clear();
        } else if (nome == QLatin1String("name")) {
            contexto = xml.readElementText();
        } else if (nome == QLatin1String("message")) {
            // Context and line are fixed when the message opens; source and translation fill in as
            // their elements arrive.
            ts.mensagens.push_back({contexto, {}, {}, {}, static_cast<int>(xml.lineNumber())});
            atual = &ts.mensagens.back();
        } else if (nome == QLatin1String("source") && atual) {
            atual->fonte = xml.readElementText();
        } else if (nome == QLatin1String("translation") && atual) {
            atual->tipo = xml.attributes().value(QLatin1String("type")).toString();
            // A plural message keeps its forms in <numerusform> children.
            QString texto;
            // Reads up to the closing </translation> by hand: loose text is collected for a plain
            // message, and each <numerusform> for a plural one. readElementText would stop with an
            // error at child elements.
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isCharacters())
                    texto += xml.text();
                else if (xml.isStartElement() && xml.name() == QLatin1String("numerusform"))
                    atual->traducoes << xml.readElementText();
                else if (xml.isEndElement() && xml.name() == QLatin1String("translation"))
                    break;
            }
            // A plural message already has its forms. Otherwise the collected text becomes the
            // single translation, even when it is empty, so defeito still sees and rejects it.
            if (atual->traducoes.isEmpty())
                atual->traducoes << texto;
        }
    }
    // An XML error ends both loops, and it is reported with the file path.
    if (xml.hasError())
        ts.erro = caminho + QStringLiteral(": ") + xml.errorString();
    return ts;
}

// Qt argument markers: %1 to %99, their %L forms, and %n. Sorting makes the comparison a check of
// the same set, order aside; for example, "%1 de %2" and "%2 / %1" both give [%1, %2].
QStringList marcadores(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("%(L?[1-9][0-9]?|n)"));
    QStringList r;
    for (auto it = re.globalMatch(s); it.hasNext();)
        r << it.next().captured(0);
    r.sort();
    return r;
}

// Counts the mnemonic ampersands after dropping escaped && pairs: "Mi&núsculas" gives 1, and
// "&Lower && upper" also gives 1.
int aceleradores(QString s)
{
    s.remove(QStringLiteral("&&"));
    return static_cast<int>(s.count(QLatin1Char('&')));
}

// The run of whitespace at the start, which a piece joined after another text needs to keep words
// apart.
QString brancosIniciais(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i).isSpace())
        ++i;
    return s.left(i);
}

// The run of whitespace at the end, for pieces that another text follows.
QString brancosFinais(const QString &s)
{
    qsizetype i = s.size();
    while (i > 0 && s.at(i - 1).isSpace())
        --i;
    return s.mid(i);
}

// What a translation must keep of its source; empty when it keeps it all.
QString defeito(const QString &fonte, const QString &traducao)
{
    // Checks run in a fixed order and the first failure is the one reported. A translation of only
    // blanks counts as empty before the other checks.
    if (traducao.trimmed().isEmpty())
        return QStringLiteral("empty translation");
    if (marcadores(fonte) != marcadores(traducao))
        return QStringLiteral("placeholders differ");
    if (aceleradores(fonte) != aceleradores(traducao))
        return QStringLiteral("accelerator count differs");
    if (fonte.count(QLatin1Char('\n')) != traducao.count(QLatin1Char('\n')))
        return QStringLiteral("line breaks differ");
    // The exact blank runs must match at both ends. "Porta de Comunicação parametrizada " ends in
    // a space and its translation does not, so it fails. " não existe." and " does not exist."
    // both start with one space, so they pass.
    if (brancosIniciais(fonte) != brancosIniciais(traducao) || brancosFinais(fonte) != brancosFinais(traducao))
        return QStringLiteral("leading/trailing blanks differ");
    return QString();
}

// The .ts and .qm file names carry these codes, and the first test expects each TS language
// attribute to equal them.
const char *const kIdiomas[] = {"es", "en"};

QString caminhoTs(const char *idioma)
{
    // For example, "es" gives <sources>/i18n/etiquetas_es.ts.
    return QDir(pastaFontes()).filePath(QStringLiteral("i18n/etiquetas_%1.ts").arg(QLatin1String(idioma)));
}

// Known station texts and what each language makes of them.
struct Caso {
    const char *contexto;
    const char *fonte;
    const char *es;
    const char *en;
};
// Each case is looked up by context and Portuguese source. The contexts are the qualified names
// the code translates with.
const Caso kCasos[] = {
    {"host::ExibeLogin", "Data/hora do servidor é muito diferente do computador local.",
     "La fecha/hora del servidor es muy diferente de la de la computadora local.",
     "The server date/time is very different from the local computer's."},
    {"dialogs::TF_PortaImpressao", "Porta Impressão", "Puerto de Impresión", "Printer Port"},
    {"dialogs::TF_VerificaSenha", "Senha e usuário não combinam !", "¡La contraseña y el usuario no coinciden!",
     "Password and user do not match!"},
    {"dialogs::Modal", "&Sim", "&Sí", "&Yes"},
};

QString traduzido(const Caso &c, const char *idioma)
{
    // Any code other than "es" gets the English text, which covers both entries of kIdiomas.
    return QString::fromUtf8(QByteArrayView(idioma) == "es" ? c.es : c.en);
}

} // namespace

TEST(Traducoes, EveryMessageIsFinishedAndKeepsWhatTheCodeReliesOn)
{
    // For each language, the set of context and source keys of live messages. A separator
    // character keeps different context/source pairs from joining into the same key.
    std::map<std::string, QSet<QString>> chaves;
    for (const char *idioma : kIdiomas) {
        const ArquivoTs ts = leTs(caminhoTs(idioma));
        // ASSERT stops the test on an unreadable file, since every later check would see an empty
        // message list.
        ASSERT_TRUE(ts.erro.isEmpty()) << ts.erro.toStdString();
        EXPECT_EQ(ts.idioma, QLatin1String(idioma));
        EXPECT_FALSE(ts.mensagens.empty()) << idioma;

        QStringList problemas;
        for (const Mensagem &m : ts.mensagens) {
            // Texts gone from the code are not compiled; they need no translation.
            if (m.tipo == QLatin1String("vanished") || m.tipo == QLatin1String("obsolete"))
                continue;
            chaves[idioma].insert(m.contexto + QLatin1Char('\x1f') + m.fonte);
            // An unfinished type is reported before the content checks. Otherwise each
            // translation, plural forms included, is checked until the first defect.
            QString d = m.tipo.isEmpty() ? QString() : QStringLiteral("not finished (%1)").arg(m.tipo);
            for (const QString &t : m.traducoes) {
                if (d.isEmpty())
                    d = defeito(m.fonte, t);
            }
            if (!d.isEmpty())
                problemas << QStringLiteral("line %1 [%2] \"%3\": %4").arg(m.linha).arg(m.contexto, m.fonte, d);
        }
        EXPECT_TRUE(problemas.isEmpty()) << idioma << ":\n" << problemas.join(QLatin1Char('\n')).toStdString();
    }
    // A message added to one .ts file and not to the other fails here.
    EXPECT_EQ(chaves["es"], chaves["en"]) << "both languages translate the same messages";
}

// Fixed pairs show that defeito accepts reordered markers and literal && but rejects lost markers,
// accelerators, breaks and blanks.
TEST(Traducoes, CheckerCatchesWhatBreaksTheCode)
{
    const struct {
        const char *fonte;
        const char *traducao;
        bool aceita;
    } casos[] = {
        {"Página %1", "Page %1", true},
        {"Página %1", "Page", false},
        {"Emissão: %1 de %2", "%2 / %1", true}, // order may change, the set may not
        {"Emissão: %1", "Issued: %2", false},
        {"&Sim", "&Yes", true},
        {"&Sim", "Yes", false},
        {"Mi&núsculas", "&Lower && upper", true}, // "&&" is a literal ampersand
        {"Porta de Comunicação parametrizada ", "Configured communication port", false},
        {" não existe.", " does not exist.", true},
        {"linha 1\nlinha 2", "line 1 line 2", false},
        {"Erro", "", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(defeito(QString::fromUtf8(c.fonte), QString::fromUtf8(c.traducao)).isEmpty(), c.aceita)
            << c.fonte << " -> " << c.traducao;
}

TEST(Traducoes, CompiledFilesTranslateKnownStationTexts)
{
    // Called first so that applicationDirPath has an application to ask.
    testsupport::application();
    // Each compiled file is checked in both places the module may look: the program's folder and
    // the library's folder.
    for (const QString &pasta : {pastaPrograma(), pastaBiblioteca()}) {
        for (const char *idioma : kIdiomas) {
            const QString qm = QDir(pasta).filePath(QStringLiteral("etiquetas_%1.qm").arg(QLatin1String(idioma)));
            QTranslator t;
            // ASSERT ends the test at the first missing or unreadable file.
            ASSERT_TRUE(t.load(qm)) << qm.toStdString();
            for (const Caso &c : kCasos)
                EXPECT_EQ(t.translate(c.contexto, c.fonte), traduzido(c, idioma))
                    << qm.toStdString() << ": " << c.fonte;
            // A text the module does not own stays untranslated (Portuguese shows).
            EXPECT_TRUE(t.translate("host::ExibeLogin", "texto que não existe").isEmpty());
        }
    }
}

TEST(Traducoes, DataModuleSwitchesLanguageWithTheFilesBesideItsBinary)
{
    testsupport::application();
    session::TDataModule_Library dm;
    // No folder is set: the module looks beside the binary that holds its code.
    ASSERT_TRUE(QFileInfo::exists(QDir(dm.translationFolder()).filePath(QStringLiteral("etiquetas_en.qm"))))
        << dm.translationFolder().toStdString();

    const Caso &relogio = kCasos[0];
    // texto asks the installed translators, so it shows whichever language setLanguage set last.
    const auto texto = [&] { return QCoreApplication::translate(relogio.contexto, relogio.fonte); };

    dm.setLanguage(session::TDataModule_Library::English);
    EXPECT_TRUE(dm.moduleTranslationLoaded());
    EXPECT_EQ(texto(), QString::fromUtf8(relogio.en));

    // The contexts in the files are the ones the forms translate with at run time.
    QTemporaryDir pasta;
    {
        // Built after English is set, so its title comes from the loaded file under its own
        // context. The scope destroys it before the language changes again.
        dialogs::TF_PortaImpressao porta(nullptr, pasta.path());
        EXPECT_EQ(porta.windowTitle(), "Printer Port");
    }

    dm.setLanguage(session::TDataModule_Library::Spanish);
    EXPECT_EQ(texto(), QString::fromUtf8(relogio.es));

    // Portuguese is the source language: no module file is loaded, and translate returns the
    // source text unchanged.
    dm.setLanguage(session::TDataModule_Library::Portuguese);
    EXPECT_FALSE(dm.moduleTranslationLoaded());
    EXPECT_EQ(texto(), QString::fromUtf8(relogio.fonte));
}
