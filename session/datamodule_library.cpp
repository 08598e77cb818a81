/*
 * Builds the library's database module: it fills the connection's parameters from the
 * installation's INI file and, after each connect, sets the role, the session's formats and the
 * company. It also keeps at most one module translator and one toolkit translator installed in the
 * application. The language (m_idioma) and the localizer flag (m_localizerAtivo) are shared state:
 * setLanguage and carregaLocalizer each update one of them and then call aplicaTraducaoToolkit,
 * which reads both. The constructor sets the translation folder and checks the localizer before
 * any language is chosen.
 */
#include "session/datamodule_library.h"

#include "db/query.h"
#include "env/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTranslator>
#include <QtGlobal>

#include <dlfcn.h>

namespace session {

namespace {

QString trDm(const char *text)
{
    return QCoreApplication::translate("TDataModule_Library", text);
}

// The role password travels in the text of SET ROLE (Oracle takes no bind
// there), so only a plain password is accepted: anything that could change
// the statement is refused before it is sent.
bool senhaPapelValida(const QString &senha)
{
    // The pattern is compiled once and anchored at both ends, so the whole text must match and an
    // empty text fails: "abc_1" passes, "a b" or "x;y" is refused.
    static const QRegularExpression simples(QStringLiteral("^[A-Za-z0-9_$#]+$"));
    return simples.match(senha).hasMatch();
}

QString senhaPapel()
{
    // The file is read again on each call, so each connect picks up the role password as the file
    // holds it at that moment.
    const QString arquivo = configuracaoInstalacao();
    if (!QFileInfo::exists(arquivo))
        throw env::ModuleError(trDm("Arquivo de configuração da instalação não encontrado: %1").arg(arquivo));
    // Readable-by-others only produces a warning; the password is still read and used.
    if (QFile::permissions(arquivo) & QFileDevice::ReadOther)
        qWarning("The installation's configuration %s can be read by every user of this machine; "
                 "it holds the role password: restrict it (chmod 600).",
                 qUtf8Printable(arquivo));
    QSettings cfg(arquivo, QSettings::IniFormat);
    const QString senha = cfg.value(QStringLiteral("role/password")).toString();
    if (senha.isEmpty())
        throw env::ModuleError(
            trDm("A senha do papel ORVEK_USER não está configurada em %1 (role/password).").arg(arquivo));
    if (!senhaPapelValida(senha))
        throw env::ModuleError(
            trDm("A senha do papel ORVEK_USER configurada em %1 contém caracteres inválidos.").arg(arquivo));
    return senha;
}

} // namespace

QString configuracaoInstalacao()
{
    // A non-empty ESTACAO_CONFIG wins; an unset or empty variable falls back to the per-user path
    // under the home folder.
    const QByteArray env = qgetenv("ESTACAO_CONFIG");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QDir::homePath() + QStringLiteral("/.config/orvek/estacao.ini");
}

QString pastaDoModulo()
{
    Dl_info info{};
    // dladdr on this function's own address gives the file of the shared object that holds it, so
    // the result is the module's folder; if that fails, the host's folder is used instead.
    if (dladdr(reinterpret_cast<void *>(&pastaDoModulo), &info) != 0 && info.dli_fname != nullptr)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return QCoreApplication::applicationDirPath();
}

TDataModule_Library::TDataModule_Library(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DataModule_Library"));
    // The parameters are read here, at construction, while AfterConnect runs on every connect made
    // through Database1.
    Database1.setParams(parametrosProjeto());
    Database1.afterConnect = &TDataModule_Library::AfterConnect;
    m_pastaTraducao = pastaDoModulo();

    // The localizer's file is looked for beside the host's executable, not the module.
    const QString pastaExe =
        QCoreApplication::instance()
            ? QCoreApplication::applicationDirPath()
            : QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
    carregaLocalizer(pastaExe);
}

TDataModule_Library::~TDataModule_Library()
{
    // Each translator is removed from the application before its unique_ptr deletes it, so the
    // application keeps no pointer to a deleted translator.
    if (m_traducaoModulo)
        QCoreApplication::removeTranslator(m_traducaoModulo.get());
    if (m_traducaoToolkit)
        QCoreApplication::removeTranslator(m_traducaoToolkit.get());
}

QStringList TDataModule_Library::parametrosProjeto()
{
    QString servidor, usuario, senha;
    const QString arquivo = configuracaoInstalacao();
    // A missing file does not throw here: the server, user and password stay empty in the list.
    if (QFileInfo::exists(arquivo)) {
        QSettings cfg(arquivo, QSettings::IniFormat);
        servidor = cfg.value(QStringLiteral("database/server")).toString();
        usuario = cfg.value(QStringLiteral("database/user")).toString();
        senha = cfg.value(QStringLiteral("database/password")).toString();
    }
    // "DEFAULT COMPANY=1" is read back by AfterConnect to choose the session's company.
    return {
        QStringLiteral("SERVER NAME=") + servidor,
        QStringLiteral("NET PROTOCOL=TNS"),
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),
        QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"),
        QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("BATCH COUNT=200"),
        QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("SCHEMA CACHE DIR="),
        QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("ENABLE INTEGERS=FALSE"),
        QStringLiteral("LIST SYNONYMS=NONE"),
        QStringLiteral("ROWSET SIZE=20"),
        QStringLiteral("BLOBS TO CACHE=6144"),
        QStringLiteral("BLOB SIZE=8192"),
        QStringLiteral("USER NAME=") + usuario,
        QStringLiteral("PASSWORD=") + senha,
        QStringLiteral("DEFAULT COMPANY=1"),
    };
}

void TDataModule_Library::AfterConnect(db::Connection &connection)
{
    // 1. The role; its password never appears in a log or a message.
    connection.execute(("SET ROLE ORVEK_USER IDENTIFIED BY " + senhaPapel()).toStdString());
    // 2. The session's language and number/date formats.
    connection.execute("BEGIN ORVEK.SET_NLS_PARAMETERS; END;");
    // 3. The company context: "DEFAULT COMPANY", or 1 when missing or not a number.
    bool ok = false;
    // The value is trimmed before conversion: " 3 " gives 3, while "" or "abc" sets ok to false
    // and the company falls back to 1.
    double empresa = connection.param(QStringLiteral("DEFAULT COMPANY")).trimmed().toDouble(&ok);
    if (!ok)
        empresa = 1;
    connection.execute("BEGIN ORVEK.PKG_ORVEK.SET_EMPRESA(:empresa); END;",
                       {engine::Bind{"empresa", engine::Value::real(empresa)}});
}

void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    // The query names no connection and the code does not range-check the code, so the given value
    // goes to SET_EMPRESA as it is.
    db::Query q;
    q.SQL.Add(QStringLiteral("BEGIN ORVEK.PKG_ORVEK.SET_EMPRESA(:empresa); END;"));
    q.ParamByName(QStringLiteral("empresa")).setAsFloat(codigo_empresa);
    q.ExecSQL();
}

QString TDataModule_Library::LanguageName(int idioma)
{
    switch (idioma) {
    case Spanish:
        return QStringLiteral("Spanish");
    case English:
        return QStringLiteral("English");
    default:
        return QStringLiteral("Portuguese");
    }
}

void TDataModule_Library::setTranslationFolder(const QString &pasta)
{
    m_pastaTraducao = pasta;
    setLanguage(m_idioma);
}

bool TDataModule_Library::moduleTranslationLoaded() const
{
    return m_traducaoModulo && !m_traducaoModulo->isEmpty();
}

void TDataModule_Library::setLanguage(int idioma)
{
    // Any value outside the range from Portuguese to English is stored as Portuguese, so an
    // unknown language shows the code's own texts.
    if (idioma < Portuguese || idioma > English)
        idioma = Portuguese;
    m_idioma = idioma;

    // The previous module translator is always dropped first, so switching back to Portuguese
    // leaves none installed.
    if (m_traducaoModulo) {
        QCoreApplication::removeTranslator(m_traducaoModulo.get());
        m_traducaoModulo.reset();
    }
    // Portuguese is the language of the code's own texts: nothing to load.
    if (idioma != Portuguese) {
        const QString arquivo =
            QDir(m_pastaTraducao)
                .filePath(idioma == Spanish ? QStringLiteral("etiquetas_es.qm") : QStringLiteral("etiquetas_en.qm"));
        // A missing or unloadable .qm leaves m_traducaoModulo null, and moduleTranslationLoaded
        // then reports false.
        if (QFileInfo::exists(arquivo)) {
            auto t = std::make_unique<QTranslator>();
            if (t->load(arquivo)) {
                if (QCoreApplication::instance())
                    QCoreApplication::installTranslator(t.get());
                m_traducaoModulo = std::move(t);
            }
        }
    }
    // The toolkit's translation depends on the language, so it is rebuilt on each language change.
    aplicaTraducaoToolkit();
}

void TDataModule_Library::carregaLocalizer(const QString &pastaExecutavel)
{
    const QString arquivo = QDir(pastaExecutavel).filePath(QStringLiteral("traducaodevexpress.ini"));
    // Only the file's presence counts; its path is kept when the file exists and cleared when it
    // does not.
    m_localizerAtivo = QFileInfo::exists(arquivo);
    m_arquivoLocalizer = m_localizerAtivo ? arquivo : QString();
    aplicaTraducaoToolkit();
}

void TDataModule_Library::aplicaTraducaoToolkit()
{
    if (m_traducaoToolkit) {
        QCoreApplication::removeTranslator(m_traducaoToolkit.get());
        m_traducaoToolkit.reset();
    }
    // The localizer file's presence switches the toolkit's own texts to the
    // operator's language; here those texts are Qt's, so its translation is
    // loaded (the file's contents are not read). English is Qt's source language.
    if (!m_localizerAtivo || m_idioma == English)
        return;
    const QString nome = m_idioma == Spanish ? QStringLiteral("qtbase_es") : QStringLiteral("qtbase_pt_BR");
    auto t = std::make_unique<QTranslator>();
    // Qt's own translations are looked up in Qt's installed translations folder, not in the
    // module's folder; a failed load leaves no toolkit translator.
    if (t->load(nome, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        if (QCoreApplication::instance())
            QCoreApplication::installTranslator(t.get());
        m_traducaoToolkit = std::move(t);
    }
}

} // namespace session
