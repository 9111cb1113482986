#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>

#include "ui/services/command_line.h"
#include "ui/services/ui_text.h"

namespace {

using pigmix::CommandLine;
using pigmix::parseCommandLine;

QString u(const char* text) { return QString::fromUtf8(text); }

// The program name goes first, as in a real argument list; relative file names are resolved
// against the fixed folder.
CommandLine parse(QStringList arguments) {
    arguments.prepend(QStringLiteral("pigmix"));
    return parseCommandLine(arguments, QStringLiteral("/home/taro/lists"));
}

TEST(CommandLine, FilesAreMadeAbsoluteAgainstTheWorkingFolderInOrder) {
    // After "--" nothing is an option, so "--lang" becomes a file. The URL loses its scheme and
    // its %20 turns into a blank.
    const CommandLine line = parse({u("a.csv"), u("../b.csv"), u("/tmp/./c.csv"), u("色.csv"),
                                    u("file:///tmp/d%20e.csv"), u("--"), u("--lang")});
    EXPECT_TRUE(line.ok());
    EXPECT_EQ(line.files, (QStringList{u("/home/taro/lists/a.csv"), u("/home/taro/b.csv"),
                                       u("/tmp/c.csv"), u("/home/taro/lists/色.csv"),
                                       u("/tmp/d e.csv"), u("/home/taro/lists/--lang")}));
    EXPECT_TRUE(line.language.isEmpty());
    EXPECT_FALSE(line.helpRequested);
    EXPECT_FALSE(line.versionRequested);
}

TEST(CommandLine, OptionsAndTheirForms) {
    struct Case {
        QStringList arguments;
        QString language;
        bool help;
        bool version;
    };
    // A single dash works as well, "en_GB" is cut to "en", and of two --lang the last one counts.
    const Case cases[] = {
        {{}, {}, false, false},
        {{u("--lang"), u("en")}, u("en"), false, false},
        {{u("--lang=ja")}, u("ja"), false, false},
        {{u("-lang"), u("en_GB")}, u("en"), false, false},
        {{u("--lang"), u("ja"), u("--lang"), u("en")}, u("en"), false, false},
        {{u("--help")}, {}, true, false},
        {{u("-h")}, {}, true, false},
        {{u("--version")}, {}, false, true},
    };
    for (const Case& c : cases) {
        const CommandLine line = parse(c.arguments);
        const QString what = c.arguments.join(u(" "));
        EXPECT_TRUE(line.ok()) << what.toStdString();
        EXPECT_EQ(line.language, c.language) << what.toStdString();
        EXPECT_EQ(line.helpRequested, c.help) << what.toStdString();
        EXPECT_EQ(line.versionRequested, c.version) << what.toStdString();
        // The value after --lang must not be taken for a file.
        EXPECT_TRUE(line.files.isEmpty()) << what.toStdString();
    }
}

TEST(CommandLine, ErrorsNameWhatWasWrong) {
    struct Case {
        QStringList arguments;
        CommandLine::Error error;
        QString detail;
    };
    const Case cases[] = {
        {{u("--bogus"), u("a.csv")}, CommandLine::Error::UnknownOption, u("--bogus")},
        {{u("-x")}, CommandLine::Error::UnknownOption, u("-x")},
        {{u("--lang"), u("fr")}, CommandLine::Error::BadLanguage, u("fr")},
        {{u("--lang=")}, CommandLine::Error::BadLanguage, QString()},
        {{u("--lang")}, CommandLine::Error::MissingValue, u("--lang")},
        {{u("a.csv"), u("-lang")}, CommandLine::Error::MissingValue, u("-lang")},
        {{u("--version=2")}, CommandLine::Error::UnexpectedValue, u("--version")},
        {{u("--lang"), u("en"), u("--help=x")}, CommandLine::Error::UnexpectedValue, u("--help")},
    };
    for (const Case& c : cases) {
        const CommandLine line = parse(c.arguments);
        const std::string what = c.arguments.join(u(" ")).toStdString();
        EXPECT_EQ(line.error, c.error) << what;
        if (c.error != CommandLine::Error::BadUsage) {
            EXPECT_EQ(line.errorDetail, c.detail) << what;
            EXPECT_TRUE(line.errorText().contains(c.detail)) << what;
        } else {
            EXPECT_FALSE(line.errorDetail.isEmpty()) << what;
        }
        EXPECT_TRUE(line.errorText().contains(u("pigmix --help"))) << what;
        EXPECT_TRUE(line.files.isEmpty()) << what;
    }
    // Help is still seen on a line that is otherwise wrong, and a sound --lang still chooses the
    // language the mistake is told in.
    EXPECT_TRUE(parse({u("--help"), u("--bogus")}).helpRequested);
    EXPECT_EQ(parse({u("--lang"), u("en"), u("--bogus")}).language, u("en"));
    EXPECT_EQ(parse({u("--bogus"), u("--lang=en")}).language, u("en"));
}

TEST(CommandLine, HelpAndVersionTexts) {
    const QString help = pigmix::commandLineHelpText();
    EXPECT_TRUE(help.startsWith(u("使い方: pigmix [--lang 言語] [ファイル...]\n")));
    for (const char* option : {"--lang <ja|en>", "-h, --help", "--version"})
        EXPECT_TRUE(help.contains(u(option))) << option;
    EXPECT_EQ(pigmix::commandLineVersionText(), u("pigmix 1.0.7\n"));
}

TEST(CommandLine, TextsFollowTheInterfaceLanguage) {
    auto& app = *static_cast<QApplication*>(QCoreApplication::instance());
    const QString folder = QStringLiteral(PIGMIX_TRANSLATIONS_DIR);
    ASSERT_TRUE(pigmix::installTranslators(app, QStringLiteral("en"), folder));
    const QString help = pigmix::commandLineHelpText();
    const QString error = parse({u("--lang"), u("fr")}).errorText();
    // Both texts are fetched by now, so Japanese can come back before the checks.
    pigmix::installTranslators(app, QStringLiteral("ja"), folder);
    EXPECT_TRUE(help.startsWith(u("Usage: pigmix [--lang LANGUAGE] [FILE...]\n")))
        << help.toStdString();
    EXPECT_FALSE(help.contains(u("ファイル"))) << help.toStdString();
    EXPECT_TRUE(error.startsWith(u("The language \"fr\" is not supported"))) << error.toStdString();
}

}  // namespace
