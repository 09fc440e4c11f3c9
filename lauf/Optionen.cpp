// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/Optionen.h"

#include "cycle/Edition.h"
#include "lauf/ausgaben/Noten.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace uxa::lauf {

namespace {

// Turns the words of the command line into an Aufruf, which holds either the filled Optionen or
// the text of the first usage error. LeseAufruf first has vorschlag look through the raw words for
// mistyped options, then registers the Langoptionen list with Qt's parser, copies the values over
// and finally checks which options go together. The helpers that read a group of options return an
// error text, and an empty text means all is well. They rely on values stored before them:
// tabellenform needs the trace format, schrittListe the step limit. Hilfetext is the fixed help
// text.
const QString Ausgabe = QStringLiteral("ausgabe");
const QString Eingabe = QStringLiteral("eingabe");
const QString Schritte = QStringLiteral("schritte");
const QString Json = QStringLiteral("json");
const QString Liste = QStringLiteral("liste");
const QString Spur = QStringLiteral("spur");
const QString Pruefe = QStringLiteral("pruefe");
const QString Bilder = QStringLiteral("bilder");
const QString BilderSchritte = QStringLiteral("bilder-schritte");
const QString Film = QStringLiteral("film");
const QString Spalten = QStringLiteral("spalten");
const QString Zellen = QStringLiteral("zellen");
const QString JeBefehl = QStringLiteral("je-befehl");
const QString Leer = QStringLiteral("leer");
const QString Zeilen = QStringLiteral("zeilen");
const QString Titel = QStringLiteral("titel");
const QString Loesung = QStringLiteral("loesung");
const QString Notenliste = QStringLiteral("notenliste");
const QString Junit = QStringLiteral("junit");
const QString Bewertungstabelle = QStringLiteral("bewertungstabelle");
const QString Rueckmeldungen = QStringLiteral("rueckmeldungen");
// The bare name would clash with the type Notenschluessel, which LeseAufruf uses to hold the value
// it has read.
const QString NotenschluesselOption = QStringLiteral("notenschluessel");
const QString Zaehlt = QStringLiteral("zaehlt");
const QString Ueberschreiben = QStringLiteral("ueberschreiben");
const QString Aufgabenseite = QStringLiteral("aufgabenseite");
const QString Aufgabentext = QStringLiteral("aufgabentext");
const QString Seiten = QStringLiteral("seiten");
const QString Hilfe = QStringLiteral("help");
const QString Version = QStringLiteral("version");

// Leaves the options empty, so that a caller has either options or a text and never a half-filled
// set. Each refusal in LeseAufruf comes through here; success returns the options with an empty
// text instead.
Aufruf fehler(const QString& text)
{
    return Aufruf { std::nullopt, text };
}

// Every option, each with the name of the value that follows it (none for a switch), its short
// name where it has one, and a second name: its spelling with umlauts, which a German teacher
// types as readily ("--hilfe" for "--help"). The parser and the suggestions for a mistyped
// option both read this one list.
struct Langoption {
    // The spelling without umlauts. LeseAufruf asks the parser for values under this name, gemeint
    // measures mistyped words against it, and suggestions print it.
    QString name;
    // The placeholder for the value. Empty marks a switch, both for Qt's parser and for mitWert,
    // so an option that takes a value must have some text here or its value would be read as a
    // file name.
    QString wert = {};
    // A full second name, matched only exactly. The search for similar names does not look at it,
    // because it writes the umlauts out first.
    QString umlaut = {};
    QString kurz = {};
    // Tells vorschlag whether the following word belongs to this option and has to be passed over.
    bool mitWert() const { return !wert.isEmpty(); }
};

// Built on the first call and kept until the program ends, so the pointers that langoption hands
// out stay valid. The order matters in one place: when two names are equally close to a mistyped
// word, gemeint suggests the one that stands first here. A new option needs a row here and its own
// reading in LeseAufruf.
const QList<Langoption>& Langoptionen()
{
    static const QList<Langoption> alle {
        { Ausgabe, QStringLiteral("ausgabe") },
        { Eingabe, QStringLiteral("text"), {}, QStringLiteral("e") },
        { Schritte, QStringLiteral("n") },
        { Json },
        { Liste },
        { Spur, QStringLiteral("format") },
        { Pruefe, QStringLiteral("falldatei"), QStringLiteral("prüfe") },
        { Bilder, QStringLiteral("ordner") },
        { BilderSchritte, QStringLiteral("liste") },
        { Film, QStringLiteral("datei") },
        { Spalten, QStringLiteral("liste") },
        { Zellen, QStringLiteral("liste") },
        { JeBefehl },
        { Leer },
        { Zeilen, QStringLiteral("n") },
        { Titel, QStringLiteral("text") },
        { Loesung, QStringLiteral("datei"), QStringLiteral("lösung") },
        { Notenliste, QStringLiteral("datei") },
        { Junit, QStringLiteral("datei") },
        { Bewertungstabelle, QStringLiteral("datei") },
        { Rueckmeldungen, QStringLiteral("datei"), QStringLiteral("rückmeldungen") },
        { NotenschluesselOption, QStringLiteral("liste"), QStringLiteral("notenschlüssel") },
        { Zaehlt, QStringLiteral("regel"), QStringLiteral("zählt") },
        { Ueberschreiben, {}, QStringLiteral("überschreiben") },
        { Aufgabenseite, QStringLiteral("datei") },
        { Aufgabentext, QStringLiteral("datei") },
        { Seiten, QStringLiteral("ordner") },
        { Hilfe, {}, QStringLiteral("hilfe"), QStringLiteral("h") },
        { Version },
    };
    return alle;
}

// Umlauts and ß written out, as the options' own names are.
QString ausgeschrieben(const QString& text)
{
    // Lower case comes first, so that the four replacements below also catch capital umlauts:
    // "PRÜFE" becomes "prüfe" and then "pruefe".
    QString t = text.toLower();
    t.replace(QStringLiteral("ä"), QStringLiteral("ae"));
    t.replace(QStringLiteral("ö"), QStringLiteral("oe"));
    t.replace(QStringLiteral("ü"), QStringLiteral("ue"));
    t.replace(QStringLiteral("ß"), QStringLiteral("ss"));
    return t;
}

// How many letters must change, go, come or swap places to make one word the other.
qsizetype abstand(const QString& a, const QString& b)
{
    // Fills a table in which d[i][j] is the cost of turning the first i letters of one word into
    // the first j letters of the other. Each cell needs only cells above it and to its left, so
    // one pass row by row is enough, and the last cell is the answer.
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    // One row and one column more than there are letters, for the empty beginnings of both words.
    // This also makes empty words work: the distance is then the length of the other word.
    QList<QList<qsizetype>> d(n + 1, QList<qsizetype>(m + 1, 0));
    // Turning i letters into nothing takes i removals; the next loop does the same for j
    // insertions.
    for (qsizetype i = 0; i <= n; ++i)
        d[i][0] = i;
    for (qsizetype j = 0; j <= m; ++j)
        d[0][j] = j;
    for (qsizetype i = 1; i <= n; ++i) {
        for (qsizetype j = 1; j <= m; ++j) {
            const qsizetype anders = a[i - 1] == b[j - 1] ? 0 : 1;
            // The cheapest of three ways to get here: remove a letter, insert one, or go on along
            // the diagonal, which costs nothing when the two letters are equal and one when they
            // differ.
            d[i][j] = std::min({ d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + anders });
            // Two neighbours in the wrong order count as one mistake, not two. For "flim" and
            // "film", at i = 3 and j = 3 the letters cross over, so the cost is d[1][1] + 1 = 1.
            // The test for i and j above 1 keeps the look two letters back inside both words.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[n][m];
}

// The option a mistyped name most likely means: the same name without its umlauts, or one at
// most two letters off (one for a short name). None when no option is that close.
std::optional<QString> gemeint(const QString& name)
{
    // The names in the list are lower case and have no umlauts, so the typed word is brought into
    // the same form. Otherwise "prüfen" would lose one of its allowed mistakes to the umlaut and
    // another to the letter missing after it.
    const QString wort = ausgeschrieben(name);
    std::optional<QString> bester;
    qsizetype besterAbstand = 0;
    for (const Langoption& o : Langoptionen()) {
        const qsizetype d = abstand(wort, o.name);
        // The length of the option's name decides, not that of the typed word. "pruefen" is one
        // letter from "pruefe" and passes with room for another mistake; "spurr" just passes for
        // "spur", which has four letters and allows one.
        const qsizetype erlaubt = o.name.size() >= 6 ? 2 : 1;
        // Only a strictly smaller distance replaces the best so far, so the first of several
        // equals stays. "zeiten" first finds "zellen" at 2, then "zeilen" at 1; "seiten", also at
        // 1, comes later in the list and does not displace it.
        if (d <= erlaubt && (!bester || d < besterAbstand)) {
            bester = o.name;
            besterAbstand = d;
        }
    }
    return bester;
}

// Finds an option by its exact long name in either spelling, or returns null. Short names such as
// "e" and "h" are not looked up, so vorschlag has to handle "-e" on its own.
const Langoption* langoption(const QString& name)
{
    for (const Langoption& o : Langoptionen()) {
        // The test for an empty second spelling matters for a word like "--=x", whose name is
        // empty: it would otherwise match the first option that has no spelling with umlauts.
        if (o.name == name || (!o.umlaut.isEmpty() && o.umlaut == name))
            return &o;
    }
    return nullptr;
}

// Options a teacher mistypes: "-pruefe" with one dash (read as the short options -p -r -u …),
// "--pruefen", "--loesungen". Says which option is meant before Qt's parser reports the first
// letter it does not know. Values of options are passed over ("-e -3" is an input).
QString vorschlag(const QStringList& argumente)
{
    // Works on the raw words, before any parsing, and stops at the first one that resembles an
    // option. An empty result means only that there is nothing to suggest; whatever else is wrong
    // is left to Qt's parser. The index is moved on by hand wherever a value follows its option.
    for (qsizetype i = 0; i < argumente.size(); ++i) {
        const QString& a = argumente[i];
        // After a bare "--" only file names follow, so a file called "--pruefen" can still be
        // named.
        if (a == u"--")
            break;
        if (a.startsWith(QStringLiteral("--"))) {
            // Cuts off a value written in the same word: "--film=a.html" is looked up as "film".
            const QString name = a.mid(2).section(u'=', 0, 0);
            if (const Langoption* o = langoption(name)) {
                // The value of a known option is the next word unless it is joined on with "=".
                // Passing over it keeps "--titel --pruefen" from being taken for a mistyped
                // option, since "--pruefen" is the title there.
                i += o->mitWert() && !a.contains(u'=') ? 1 : 0;
                continue;
            }
            // Both texts go into the message in one call, so a percent sign and digit in the typed
            // name are not mistaken for the second placeholder.
            if (const std::optional<QString> g = gemeint(name))
                return QStringLiteral("unbekannte Option „--%1“; meinten Sie --%2?").arg(name, *g);
            // No option is close enough to name. The parser will report this word as unknown,
            // without a suggestion.
            continue;
        }
        // The next word is the input, whatever it looks like, so it is skipped unread. A trailing
        // "-e" without a value just ends the loop, and the parser reports it.
        if (a == u"-e") {
            ++i;
            continue;
        }
        // A lone "-" is standard input and "-h" an ordinary short option; both are too short to be
        // a long name typed with one dash. Words without a dash fall through as file names.
        if (a.startsWith(u'-') && a.size() > 2 && a[1] != u'-') {
            // "-e7" is the input 7, as with the usual tools; a whole option's name after one dash
            // is the option.
            const QString wort = a.mid(1).section(u'=', 0, 0);
            // An "-e" with text joined to it passes as an input only if the whole word neither is
            // nor resembles an option. "-e7" passes, while "-eingabe" goes on to the suggestion
            // below, where it would otherwise have become the input "ingabe".
            if (a[1] == u'e' && !langoption(wort) && !gemeint(wort))
                continue;
            // An exact name comes before a similar one. The suggestion uses the name from the
            // list, so "-prüfe" is answered with "--pruefe".
            if (const Langoption* o = langoption(wort))
                return QStringLiteral("unbekannte Option „%1“; meinten Sie --%2?").arg(a, o->name);
            if (const std::optional<QString> g = gemeint(wort))
                return QStringLiteral("unbekannte Option „%1“; meinten Sie --%2?").arg(a, *g);
        }
    }
    return QString();
}

// A whole number from 0 to `hoechstens`, written plainly; none for any other text.
std::optional<std::int64_t> zahl(const QString& text, std::int64_t hoechstens)
{
    // The conversion fails on empty text, on letters and on numbers too large for 64 bits, so none
    // of these reaches the range check with a wrong value.
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    // Qt's conversion would accept blanks around the number and a leading plus sign; the last two
    // tests refuse them. " 7" and "+7" give none and "7" gives 7. A caller that wants to allow
    // blanks trims the text first.
    if (!ok || n < 0 || n > hoechstens || text.trimmed() != text || text.startsWith(u'+'))
        return std::nullopt;
    return n;
}

// --spalten, --zellen, --je-befehl and --leer: the trace table's shape. Returns the usage error.
QString tabellenform(const QCommandLineParser& parser, Optionen& o)
{
    // Needs o.spur to be set already, so LeseAufruf must read --spur before it calls this. Without
    // a trace these options would have no effect, and the user is told so rather than left
    // wondering.
    for (const QString& name : { Spalten, Zellen, JeBefehl, Leer, Zeilen }) {
        if (parser.isSet(name) && o.spur == Spurformat::Keine)
            return QStringLiteral("--%1 formt die Spurtabelle und geht nur mit --spur").arg(name);
    }
    if (parser.isSet(Spalten)) {
        // A chosen list replaces the default columns instead of adding to them, and its order
        // becomes the order of the table.
        o.tabelle.spalten.clear();
        for (const QString& name : parser.values(Spalten).constLast().split(u',')) {
            const std::optional<Spalte> s = SpalteAusName(name);
            if (!s)
                return QStringLiteral("unbekannte Spalte „%1“ für --spalten (%2)")
                    .arg(name.trimmed(), Spaltennamen());
            // A column named twice is refused here, whereas a cell named twice under --zellen
            // simply counts once.
            if (o.tabelle.spalten.contains(*s))
                return QStringLiteral("Spalte „%1“ steht zweimal in --spalten").arg(name.trimmed());
            o.tabelle.spalten << *s;
        }
    }
    // Has to come after --spalten, which empties the list and would take the cells with it. The
    // cells are appended behind the chosen columns or, without a choice, behind the default ones.
    if (parser.isSet(Zellen)) {
        for (const QString& text : parser.values(Zellen).constLast().split(u',')) {
            // Trimmed first because zahl refuses blanks, so "17, 18" works like "17,18".
            const std::optional<std::int64_t> n = zahl(text.trimmed(), MeisteZelle);
            if (!n)
                return QStringLiteral("--zellen: eine Zelle „%1“ gibt es nicht (Zellen 0 bis %2)")
                    .arg(text.trimmed())
                    .arg(MeisteZelle);
            const Spalte s { Spalte::Art::Zelle, int(*n) };
            // A repeated cell is dropped without a message: "17,18,17" adds the columns 17 and 18,
            // in that order.
            if (!o.tabelle.spalten.contains(s))
                o.tabelle.spalten << s;
        }
    }
    o.tabelle.jeBefehl = parser.isSet(JeBefehl);
    o.tabelle.leer = parser.isSet(Leer);
    // One row per instruction counts the instructions, and its phase would be the same in every
    // row: the instruction's number comes first and the phase goes, unless the columns are chosen.
    if (o.tabelle.jeBefehl && !parser.isSet(Spalten)) {
        // Changes only the two named columns. Cells added by --zellen stay where they are at the
        // end, which is why this comes after them.
        o.tabelle.spalten.removeAll(Spalte { Spalte::Art::Phase, 0 });
        o.tabelle.spalten.prepend(Spalte { Spalte::Art::Befehl, 0 });
    }
    if (parser.isSet(Zeilen)) {
        const QString text = parser.values(Zeilen).constLast();
        const std::optional<std::int64_t> n = zahl(text, MeisteSchritte);
        // zahl lets 0 through, but a table needs at least one row, hence the second test. Without
        // --zeilen the default in hoechstZeilen stays untouched.
        if (!n || *n < 1)
            return QStringLiteral("--zeilen braucht eine ganze Zahl von 1 bis %1, nicht „%2“")
                .arg(MeisteSchritte)
                .arg(text);
        o.tabelle.hoechstZeilen = *n;
    }
    return QString();
}

// "0-12,66": single steps and ranges, each from 0 to the step limit.
QString schrittListe(const QString& liste, Optionen& o)
{
    // Splits at the commas and each part at its dash: "0-12,66" gives the ranges 0 to 12 and 66 to
    // 66. The ranges are stored in the order given and are neither sorted nor merged, so
    // overlapping ones stay separate. The first bad part ends the reading with its message.
    for (const QString& teil : liste.split(u',')) {
        // Blanks around a part are allowed, blanks around the dash are not: "0 - 12" leaves "0 "
        // and " 12", which zahl refuses.
        const QStringList enden = teil.trimmed().split(u'-');
        // An empty part, as in "0,,5", or a leading dash, as in "-5", gives an empty first number
        // and so an error.
        const std::optional<std::int64_t> von = zahl(enden.first(), MeisteSchritte);
        // A single step is a range that ends where it begins. With more than one dash, as in
        // "1-2-3", the start is also used here, and the test on the number of parts below refuses
        // it.
        const std::optional<std::int64_t> bis
            = enden.size() == 2 ? zahl(enden.last(), MeisteSchritte) : von;
        if (!von || !bis || enden.size() > 2 || *bis < *von)
            return QStringLiteral("--bilder-schritte: „%1“ ist kein Schritt und kein Bereich wie "
                                  "„0-12“ (Liste wie „0-12,66“)")
                .arg(teil.trimmed());
        // Only the end needs comparing, since the start is not larger. The limit must already be
        // the one from --schritte: with --schritte 50, step 66 is refused because the run stops
        // before reaching it.
        if (*bis > o.schritte)
            return QStringLiteral("--bilder-schritte: Schritt %1 liegt hinter der Schrittgrenze %2 "
                                  "(--schritte)")
                .arg(*bis)
                .arg(o.schritte);
        o.bilderSchritte << Schrittbereich { *von, *bis };
    }
    return QString();
}

// --bilder, --bilder-schritte and --film. Returns the usage error.
QString bilderUndFilm(const QCommandLineParser& parser, Optionen& o)
{
    // The folder and the film are stored first, because the check of --bilder-schritte below asks
    // whether either of them is there.
    if (parser.isSet(Bilder))
        o.bilder = parser.values(Bilder).constLast();
    if (parser.isSet(Film))
        o.film = parser.values(Film).constLast();
    if (parser.isSet(BilderSchritte)) {
        if (!o.bilder && !o.film)
            return QStringLiteral("--bilder-schritte wählt die Schritte von --bilder und --film "
                                  "und geht nur mit einem von ihnen");
        // schrittListe both checks and stores. An error text is passed on unchanged and ends the
        // call, so steps stored before it go no further.
        if (const QString f = schrittListe(parser.values(BilderSchritte).constLast(), o);
            !f.isEmpty())
            return f;
    }
    // An option can be given with an empty value, as in "--film=". It then counts as set but names
    // nothing that could be written.
    if ((o.bilder && o.bilder->isEmpty()) || (o.film && o.film->isEmpty()))
        return QStringLiteral("--bilder und --film brauchen einen Namen");
    return QString();
}

} // namespace

// Expects the words after the program's name. The stages run in a fixed order and the first error
// ends the reading, so a user sees one message at a time. Values are read first and combinations
// checked afterwards, which makes the order of the options on the command line irrelevant.
Aufruf LeseAufruf(const QStringList& argumente)
{
    QCommandLineParser parser;
    // "-e7" is "-e 7", as with the usual tools; long options only with two dashes.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    // Options are also recognised behind the file names, so "a.txt --json" works like "--json
    // a.txt".
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    if (const QString v = vorschlag(argumente); !v.isEmpty())
        return fehler(v);
    // All spellings of an option are registered as one. Asking for its long name below therefore
    // also finds "-h", "--hilfe" or "--prüfe". The description stays empty because the help comes
    // from Hilfetext.
    for (const Langoption& o : Langoptionen()) {
        QStringList namen;
        if (!o.kurz.isEmpty())
            namen << o.kurz;
        namen << o.name;
        if (!o.umlaut.isEmpty())
            namen << o.umlaut;
        // "-?" asks for help as on Windows.
        if (o.name == Hilfe)
            namen << QStringLiteral("?");
        parser.addOption(QCommandLineOption(namen, QString(), o.wert));
    }
    // Qt takes the first word for the program's name and skips it, so one is put in front; without
    // it the first real argument would be lost.
    if (!parser.parse(QStringList { QString::fromLatin1(Programmname) } + argumente)) {
        // Unknown options come before other parsing errors, and only the first is named. The names
        // arrive without dashes, so the message puts them back: one for a single letter, two for a
        // longer name.
        const QStringList unbekannt = parser.unknownOptionNames();
        if (!unbekannt.isEmpty()) {
            const QString name = unbekannt.first();
            return fehler(
                QStringLiteral("unbekannte Option „%1%2“")
                    .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name));
        }
        // Qt's own text, in German where its translation is loaded ("Nach '-e' fehlt der Wert.").
        // Its quotes become the ones of every other message („-e“).
        QString text = parser.errorText();
        // The program's other messages end without a full stop, so Qt's is removed.
        if (text.endsWith(u'.'))
            text.chop(1);
        // Compiled once and reused. Each quoted piece keeps its text and only changes its marks,
        // even if the message quotes several.
        static const QRegularExpression zitat(QStringLiteral("'([^']*)'"));
        text.replace(zitat, QStringLiteral("„\\1“"));
        return fehler(text);
    }

    // Starts from the defaults; an option that was not given leaves its field as it is.
    Optionen o;
    o.hilfe = parser.isSet(Hilfe);
    o.version = parser.isSet(Version);
    // Help and version win over every check below, including the one for a missing file, so
    // "--hilfe --schritte 0" still shows the help. Unknown options and missing values have been
    // refused before this point.
    if (o.hilfe || o.version)
        return Aufruf { o, QString() };

    // An option given twice counts once, with its last value, except the inputs, which add up.
    if (parser.isSet(Ausgabe)) {
        // Stored before it is checked; on a version that does not exist the whole set is thrown
        // away with the error.
        o.ausgabe = parser.values(Ausgabe).constLast();
        // Lets later code tell a version the user asked for from the same version as a default.
        o.ausgabeGenannt = true;
        if (!Edition::ausVersion(o.ausgabe)) {
            // Takes the last version off the list to write it after "oder": 1.0, 1.1 and 2.0
            // become "1.0, 1.1 oder 2.0".
            QStringList versionen = Edition::versionen();
            const QString letzte = versionen.takeLast();
            return fehler(QStringLiteral("unbekannte Ausgabe „%1“ (%2 oder %3)")
                              .arg(o.ausgabe, versionen.join(QStringLiteral(", ")), letzte));
        }
    }
    o.eingaben = parser.values(Eingabe);
    // Must come before bilderUndFilm, which measures the chosen steps against this limit. The
    // number follows the same plain form as in zahl, but starts at 1, since a limit of 0 would
    // allow no step.
    if (parser.isSet(Schritte)) {
        const QString text = parser.values(Schritte).constLast();
        bool ok = false;
        const qlonglong n = text.toLongLong(&ok);
        if (!ok || n < 1 || n > MeisteSchritte || text.trimmed() != text || text.startsWith(u'+'))
            return fehler(
                QStringLiteral("--schritte braucht eine ganze Zahl von 1 bis %1, nicht „%2“")
                    .arg(MeisteSchritte)
                    .arg(text));
        o.schritte = n;
        // Tells a limit the user gave from the default, even when the number is the same.
        // According to the help, --loesung derives the limit from the solution unless --schritte
        // sets it.
        o.schritteGegeben = true;
    }
    o.json = parser.isSet(Json);
    o.liste = parser.isSet(Liste);
    // The names are compared exactly, so "CSV" is unknown. Without the option the format stays
    // Keine, the value by which all the checks below see that no trace is wanted.
    if (parser.isSet(Spur)) {
        const QString format = parser.values(Spur).constLast();
        if (format == u"csv")
            o.spur = Spurformat::Csv;
        else if (format == u"csv-excel")
            o.spur = Spurformat::CsvExcel;
        else if (format == u"md")
            o.spur = Spurformat::Markdown;
        else if (format == u"md-text")
            o.spur = Spurformat::MarkdownText;
        else if (format == u"html")
            o.spur = Spurformat::Html;
        else if (format == u"rtf")
            o.spur = Spurformat::Rtf;
        else
            return fehler(QStringLiteral("unbekanntes Format „%1“ für --spur (csv, csv-excel, "
                                         "md, md-text, html oder rtf)")
                              .arg(format));
    }
    if (parser.isSet(Titel)) {
        o.titel = parser.values(Titel).constLast();
        // Asks the parser about the film, because o.film is only filled by bilderUndFilm further
        // down.
        if (o.spur == Spurformat::Keine && !parser.isSet(Film))
            return fehler(QStringLiteral("--titel ist die Überschrift von Film und Arbeitsblatt "
                                         "und geht nur mit --film oder --spur"));
    }
    if (const QString f = tabellenform(parser, o); !f.isEmpty())
        return fehler(f);
    if (const QString f = bilderUndFilm(parser, o); !f.isEmpty())
        return fehler(f);
    // From here on names are only copied. A field that stays unset means the option was not given,
    // and the checks below depend on this difference between unset and empty.
    if (parser.isSet(Pruefe))
        o.pruefe = parser.values(Pruefe).constLast();
    if (parser.isSet(Loesung))
        o.loesung = parser.values(Loesung).constLast();
    if (parser.isSet(Notenliste))
        o.notenliste = parser.values(Notenliste).constLast();
    if (parser.isSet(Junit))
        o.junit = parser.values(Junit).constLast();
    if (parser.isSet(Bewertungstabelle))
        o.bewertungstabelle = parser.values(Bewertungstabelle).constLast();
    if (parser.isSet(Rueckmeldungen))
        o.rueckmeldungen = parser.values(Rueckmeldungen).constLast();
    if (parser.isSet(NotenschluesselOption)) {
        Notenschluessel n;
        // A returned text is an error; none means that n has been filled. The result is stored
        // only then, so o.notenschluessel being set means it was read without an error.
        if (const auto f = LeseNotenschluessel(parser.values(NotenschluesselOption).constLast(), n))
            return fehler(*f);
        o.notenschluessel = n;
    }
    // The stored rule alone does not show whether the option was given. The checks below therefore
    // ask the parser, so that "--zaehlt neueste" without --pruefe is refused as well.
    if (parser.isSet(Zaehlt)) {
        const QString regel = parser.values(Zaehlt).constLast();
        if (regel == u"neueste")
            o.zaehlt = Zaehlregel::Neueste;
        else if (regel == u"name")
            o.zaehlt = Zaehlregel::Name;
        else
            return fehler(
                QStringLiteral("--zaehlt: unbekannte Regel „%1“ (neueste oder name)").arg(regel));
    }
    o.ueberschreiben = parser.isSet(Ueberschreiben);
    if (parser.isSet(Aufgabenseite))
        o.aufgabenseite = parser.values(Aufgabenseite).constLast();
    if (parser.isSet(Aufgabentext))
        o.aufgabentext = parser.values(Aufgabentext).constLast();
    if (parser.isSet(Seiten))
        o.seiten = parser.values(Seiten).constLast();
    // What is left over are the files, in the order given. A lone "-" is among them, since Qt does
    // not take it for an option.
    o.dateien = parser.positionalArguments();

    // Two formats mixed in one stream could be read by no program, so the choice is left to the
    // user.
    if (o.spur != Spurformat::Keine && o.json)
        return fehler(QStringLiteral(
            "--spur und --json schreiben beide auf die Standardausgabe; nur eines geht"));
    // An empty input, as in -e "", also counts here: the list then holds one empty text and is not
    // empty. --json is not refused.
    if (o.pruefe && (o.spur != Spurformat::Keine || !o.eingaben.isEmpty() || o.liste))
        return fehler(QStringLiteral("--pruefe nimmt die Eingaben aus der Falldatei und geht nicht "
                                     "mit --eingabe, --spur oder --liste"));
    if ((o.bilder || o.film) && o.pruefe)
        return fehler(QStringLiteral("--bilder und --film zeigen einen Lauf und gehen nicht mit "
                                     "--pruefe"));
    // Without a check these options would do nothing, and someone expecting a grade list would not
    // notice. Passing this test also means that any of them present below comes with --pruefe.
    if (!o.pruefe
        && (o.loesung || o.notenliste || o.junit || o.bewertungstabelle || o.notenschluessel
            || parser.isSet(Zaehlt) || o.ueberschreiben || o.rueckmeldungen))
        return fehler(QStringLiteral("--loesung, --notenliste, --junit, --bewertungstabelle, "
                                     "--rueckmeldungen, --notenschluessel, --zaehlt und "
                                     "--ueberschreiben gehören zu --pruefe und gehen nur mit "
                                     "ihm"));
    // Reached only with --pruefe, so --ueberschreiben alone gets the message above first and this
    // one once --pruefe is added.
    if (o.ueberschreiben && !o.bewertungstabelle)
        return fehler(QStringLiteral("--ueberschreiben ersetzt Bewertungen in der "
                                     "Bewertungstabelle und geht nur mit --bewertungstabelle"));
    if ((o.notenliste && o.notenliste->isEmpty()) || (o.junit && o.junit->isEmpty())
        || (o.bewertungstabelle && o.bewertungstabelle->isEmpty())
        || (o.rueckmeldungen && o.rueckmeldungen->isEmpty()))
        return fehler(QStringLiteral("--notenliste, --junit, --bewertungstabelle und "
                                     "--rueckmeldungen brauchen einen Namen"));
    // Comes before the branch for the exercise page, because that branch is not entered without
    // --aufgabenseite and the two would be ignored there.
    if ((o.aufgabentext || o.seiten) && !o.aufgabenseite)
        return fehler(QStringLiteral("--aufgabentext und --seiten gehören zu --aufgabenseite und "
                                     "gehen nur mit ihm"));
    // The exercise page has its own rules for files and leaves the function inside this block.
    // Since it needs --pruefe, the checks above have already ruled out --eingabe, --spur, --liste,
    // --bilder and --film.
    if (o.aufgabenseite) {
        if (!o.pruefe)
            return fehler(QStringLiteral("--aufgabenseite macht die Übungsseite zu einem "
                                         "Antwortschlüssel und geht nur mit --pruefe FALLDATEI"));
        // Each of these concerns results of submissions, and none are checked here. --loesung is
        // not in the list and may be combined with the page.
        if (o.json || o.notenliste || o.junit || o.bewertungstabelle || o.notenschluessel
            || o.rueckmeldungen || parser.isSet(Zaehlt) || o.ueberschreiben)
            return fehler(
                QStringLiteral("--aufgabenseite schreibt eine Seite und prüft keine "
                               "Abgaben: nicht mit --json, --notenliste, --junit, "
                               "--bewertungstabelle, --rueckmeldungen, --notenschluessel, "
                               "--zaehlt oder "
                               "--ueberschreiben"));
        if (o.aufgabenseite->isEmpty() || (o.aufgabentext && o.aufgabentext->isEmpty())
            || (o.seiten && o.seiten->isEmpty()))
            return fehler(QStringLiteral("--aufgabenseite, --aufgabentext und --seiten brauchen "
                                         "einen Namen"));
        // No file is allowed too: the page then begins with an empty list.
        if (o.dateien.size() > 1)
            return fehler(QStringLiteral("--aufgabenseite nimmt höchstens eine Datei: die "
                                         "Vorlage, eine Speicherliste, mit der die Seite beginnt"));
        // Returns before the tests for missing files below, which would wrongly refuse a page
        // without a template.
        return Aufruf { o, QString() };
    }
    // Stands before the general test so that someone who is checking submissions reads what may be
    // named there: folders, ZIP files or text files.
    if (o.dateien.isEmpty() && o.pruefe)
        return fehler(QStringLiteral("keine Abgabe angegeben: nach dem Antwortschlüssel die "
                                     "Abgaben nennen, als Ordner (etwa den entpackten Download "
                                     "der Plattform), als ZIP-Datei oder als .txt-Dateien"));
    if (o.dateien.isEmpty())
        return fehler(QStringLiteral("keine Datei angegeben: die Speicherliste nennen, die laufen "
                                     "soll (eine .txt-Datei, oder - für die Standardeingabe)"));
    // An empty list has been refused just above, so a run with pictures or a film has exactly one
    // file from here on.
    if ((o.bilder || o.film) && o.dateien.size() > 1)
        return fehler(QStringLiteral("--bilder und --film zeigen einen Lauf: genau eine Datei"));
    return Aufruf { o, QString() };
}

// The limits, defaults, formats and column names stand here as plain text and are not taken from
// the constants or the option list. Whoever changes an option, a limit or a default has to change
// this text by hand as well.
QString Hilfetext()
{
    // A raw literal, so line breaks, blanks and quotes appear exactly as typed and the columns
    // must be aligned by hand. A closing parenthesis directly followed by a straight double quote
    // would end the text early.
    return QStringLiteral(R"(Aufruf: modellrechner-lauf [Optionen] DATEI...

Lässt Speicherprogramme auf dem Modellrechner laufen, ohne ein Fenster zu zeigen: auf
derselben Maschine wie im Fenster, mit denselben Befehlen, Zahlen und Meldungen. Für jede
Datei wird das Programm in die Speicherliste eingefügt, „Rechner Start“ gedrückt und der
Schrittknopf so lange, bis STOP den Lauf beendet oder die Schrittgrenze erreicht ist.

Jede DATEI enthält eine Speicherliste, wie sie im Fenster steht (eine Zelle je Zeile,
z. B. „000 READ“; UTF-8, UTF-16 mit Bytereihenfolgemarke oder Windows-1252). „-“ liest
die Standardeingabe. Jede Datei läuft für sich, von einem frischen Start mit frischer
Liste. Beim Prüfen darf DATEI auch ein Ordner sein (etwa der Sammeldownload einer
Lernplattform): jede Datei auf .txt darin und in seinen Unterordnern ist eine Abgabe, ein
ZIP-Archiv wird geöffnet, jede andere Datei wird mit dem, was sie ist, als übersprungen
genannt. Name und Teilnehmernummer eines Schülers kommen aus den Namen, die Moodle im
Sammeldownload vergibt („Vorname Nachname_123456_assignsubmission_file“, ältere Fassungen
mit „_“ am Ende oder ohne Ordner, mit anonymer Bewertung „Teilnehmer/in“), sonst aus dem
ersten Ordner darunter. Ein Online-Text der Plattform (onlinetext.html) wird als Abgabe
gelesen: die Liste ist sein Text.

Optionen:
  --ausgabe 1.0|1.1|2.0  welche Ausgabe (Fassung) des Rechners: Befehlssatz, Startliste,
                         Meldungen; ohne die Option 2.0
  -e, --eingabe TEXT     beantwortet den nächsten Eingabedialog von READ mit TEXT, genau
                         so, als wäre er getippt worden („$FF“, „ 7“, „-3“ und „abc“ wirken
                         wie im Fenster); mehrmals angeben für mehrere Eingaben. Sind alle
                         verbraucht, wird der Dialog wie mit „Abbrechen“ geschlossen.
  --schritte N           höchstens N Phasenschritte je Lauf (1 bis 1000000000; ohne die
                         Option 100000, beim Prüfen mit --loesung aus der Lösung); wer dann
                         nicht angehalten hat, gilt als „nicht angehalten“ (beim Prüfen:
                         „hält nicht“)
  --liste                zeigt am Ende auch die Speicherliste
  --json                 schreibt alles als ein JSON-Dokument (für Skripte; Aufbau in
                         „man modellrechner-lauf“)
  --spur FORMAT          schreibt die Spurtabelle („Schreibtischtest“) auf die
                         Standardausgabe: eine Zeile je Phasenschritt mit allen Registern
                         danach; die Zusammenfassung geht dann auf die
                         Standardfehlerausgabe. FORMAT ist
                           csv        CSV nach RFC 4180 (Komma), für Skripte
                           csv-excel  CSV für Excel mit deutschen Einstellungen (UTF-8
                                      mit BOM, Semikolon; öffnet per Doppelklick)
                           md         Markdown-Tabelle, Registertexte als Code
                           md-text    Markdown ohne Code; alles, was Markdown
                                      deuten würde, geschützt, Leerzeichen am Rand als „␣“
                           html       ein Arbeitsblatt zum Drucken (A4, Kopf mit Name,
                                      Klasse, Datum, die Liste, die Eingaben, die Tabelle,
                                      Seitenzahlen)
                           rtf        eine echte Tabelle für Word und LibreOffice (öffnen
                                      oder die Tabelle daraus kopieren und einfügen)
  --spalten LISTE        wählt und ordnet die Spalten der Spurtabelle, z. B.
                         „Schritt,Phase,Befehlszähler,Akkumulator“ (Befehl, Schritt,
                         Phase, die elf Register, Meldung)
  --zellen LISTE         fügt Speicherzellen als Spalten an, z. B. „17,18,19“: ihr Inhalt
                         nach jedem Schritt (die Variablen des Programms)
  --je-befehl            eine Zeile je Befehl statt je Phase: die Register nach „Befehl
                         ausführen“; die Zeilen zählen die Befehle (Spalte Befehl), der
                         Schritt steht klein daneben
  --leer                 die Fassung für die Schüler: nur die erste Zeile ausgefüllt, in
                         den anderen nur Befehl, Schritt und Phase; sonst wie die Lösung
  --zeilen N             höchstens N Zeilen je Tabelle (ohne die Option in md, md-text,
                         html und rtf 50 mit --je-befehl, sonst 150; in CSV alle); ein
                         Lauf, der weiterging, wird unter der Tabelle genannt
  --titel TEXT           die Überschrift von Film und Arbeitsblatt (ohne die Option der
                         Name der Datei ohne ihre Ordner)
  --bilder ORDNER        schreibt das Fenster als PNG-Bild nach „Rechner Start“ und nach
                         jedem Phasenschritt in ORDNER (schritt-000.png, schritt-001.png,
                         …), genau wie die Klasse es sieht; ein Schritt mit Meldung
                         bekommt dazu schritt-NNN-meldung.png mit dem Meldungsfenster
                         (ohne --bilder-schritte höchstens die ersten 1000)
  --bilder-schritte LISTE  nur diese Schritte als Bild und im Film, z. B. „0-12,66“
  --film DATEI.html      schreibt den Lauf als eine Seite zum Durchblättern: das Fenster
                         nach jedem Schritt, Knöpfe, Pfeiltasten, Pos1/Ende, ein
                         Schieberegler, Abspielen, alles Geänderte markiert; eine einzige
                         Datei ohne Netz, für jeden Browser, auch auf dem Tablet
                         („film.html#schritt-5“ öffnet Schritt 5)
  --pruefe FALLDATEI     prüft jede DATEI gegen einen Antwortschlüssel und zeigt eine
                         Tabelle: Abgaben gegen Fälle, jede Zeile, sobald die Abgabe
                         geprüft ist (die Eingaben kommen dann aus dem Schlüssel; nicht mit
                         --eingabe, --spur oder --liste). Strg+C bricht ab und zeigt, was
                         bis dahin geprüft ist.
  --loesung DATEI        (mit --pruefe) die Musterlösung: Sie wird zuerst geprüft und muss
                         jeden Fall bestehen, sonst läuft nichts weiter. Eine Abgabe darf
                         dann zehnmal so viele Phasenschritte brauchen wie die Lösung in
                         ihrem längsten Fall, mindestens 1000 (--schritte setzt die Grenze
                         stattdessen selbst).
  --notenliste DATEI     (mit --pruefe) schreibt eine Notenliste als CSV für Excel und
                         LibreOffice: je Abgabe eine Zeile mit dem Urteil jedes Falls, den
                         bestandenen Fällen, den Punkten und den Hinweisen
  --junit DATEI          (mit --pruefe) schreibt einen JUnit-Bericht (XML) für GitLab,
                         Jenkins und andere Plattformen
  --bewertungstabelle DATEI.csv
                         (mit --pruefe) füllt die Bewertungstabelle einer Moodle-Aufgabe
                         („Bewertungstabelle herunterladen“) aus: Bewertung (Punkte, bei
                         einer Skala die Note) und Feedback als Kommentar je Teilnehmer/in
                         mit Abgabe; alles andere bleibt, wie es war. Eine Zeile, die
                         schon bewertet ist (Bewertung, oder eine Zeit unter „Zuletzt
                         geändert (Bewertung)“), behält Bewertung und Feedback. Geschrieben
                         wird DATEI-bewertet.csv daneben, zum Hochladen; DATEI bleibt
                         unverändert.
  --rueckmeldungen DATEI.zip
                         (mit --pruefe, auf den Sammeldownload einer Moodle-Aufgabe)
                         schreibt für jede Teilnehmerin und jeden Teilnehmer mit Abgabe eine
                         Rückmeldungsseite (jeder Fall mit Eingaben, erwarteten und
                         gezeigten Ausgaben, Urteil und Punkten, dazu der Schreibtischtest
                         des ersten nicht bestandenen Falls) in ein ZIP-Archiv, zum
                         Hochladen unter „Mehrere Feedbackdateien in einer Zip-Datei
                         hochladen“; Abgaben ohne Teilnehmernummer werden genannt
  --ueberschreiben       (mit --bewertungstabelle) ersetzt auch schon eingetragene
                         Bewertungen und Feedbacks
  --notenschluessel LISTE
                         (mit --pruefe) Noten aus Punkten: die Prozent der Punkte, die die
                         Noten 1 bis 5 mindestens brauchen, z. B. „87,73,59,45,18“ (darunter
                         6); eine Spalte „Note“ in der Notenliste
  --zaehlt neueste|name  (mit --pruefe) welche von mehreren Dateien eines Schülers zählt: die
                         neueste (so ohne die Option) oder die, die heißt wie der Schlüssel
                         (mult.txt zu mult.faelle; gibt es keine, die neueste)
  --aufgabenseite SEITE.html
                         (mit --pruefe) schreibt statt einer Prüfung eine Übungsseite: die
                         Seite der Ausgabe mit dem Aufgabentext über dem Fenster, der Vorlage
                         (die eine DATEI; ohne sie beginnt die Seite mit leerer Liste) und
                         den Beispielen des Schlüssels, gegen die die Schüler im Browser
                         prüfen; die anderen Fälle stehen nicht darin. Eine Datei ohne Netz
                         (höchstens 1,5 MB), auf der Lernplattform als Datei bereitzustellen
  --aufgabentext DATEI.md
                         (mit --aufgabenseite) der Aufgabentext in Markdown: Überschriften
                         (#, ##, ###), Absätze, *betont*, **fett**, `Code`, Codeblöcke,
                         Listen (- oder 1.); alles andere, auch HTML, steht als Text da
  --seiten ORDNER        (mit --aufgabenseite) wo die gebauten Seiten der Ausgaben liegen
                         (modellrechner-2.0.html …); ohne die Option dort, wo sie installiert
                         sind (share/modellrechner/web), im Bauordner in build-web/
  -h, --help, --hilfe    zeigt diese Hilfe (auch -?)
  --version              zeigt die Version

Gezeigt wird für jede Datei: die Ausgaben in ihrer Reihenfolge (jeder Wert, den WRIT gezeigt
hat), wie der Lauf endete und nach wie vielen Phasenschritten, jede Meldung mit ihrem
Schritt und der Zelle des Befehls und die Register am Ende. Eine Meldung wird wie im
Fenster mit OK geschlossen, und der Lauf geht weiter.

Antwortschlüssel (FALLDATEI): ein Fall je Zeile, zuerst die Eingaben, dann „->“, dann
die erwarteten Ausgaben, getrennt durch Leerzeichen; „#“ beginnt einen Kommentar:

    # Maximum zweier Zahlen
    3 5     -> 5
    -2 -7   -> -2
    "$FF" 0 -> 255

Eine Eingabe mit Leerzeichen, „#“, „->“ oder Anführungszeichen, oder die leere Eingabe
(„""“), steht in Anführungszeichen; ein Anführungszeichen darin wird verdoppelt. Eine
erwartete Ausgabe ist eine Zahl, wie der Rechner sie liest. Jeder Fall zählt einen Punkt,
„(2 Punkte)“ am Zeilenende zählt zwei. Eigene Zeilen nennen die Ausgabe des Schlüssels
(„Ausgabe: 2.0“), Befehle, die keine Abgabe ausführen darf („Verboten: MUL_“), und
Befehle, die jeder Fall ausführen muss („Verlangt: JSR_ RTSR“). „(Beispiel)“ ganz am
Zeilenende, nach den Punkten, macht einen Fall zum Beispiel: die Übungsseite
(--aufgabenseite) zeigt ihn; geprüft wird er wie jeder Fall.

Urteile je Fall: „ok“ (hält bei STOP, keine Meldung, genau die erwarteten Ausgaben),
„falsch“, „Befehl fehlt“, „hält nicht“, „Endlosschleife“, „Meldung“, „verboten“; für
eine Datei, die nicht läuft: „leer“, „keine Liste“, „nicht gelesen“. Treffen mehrere zu,
gilt das vordere von: verboten, Meldung, Endlosschleife, hält nicht, Befehl fehlt, falsch.

Die Bilder der vier Werke sucht das Programm neben sich (im Bauordner) oder dort, wo
es installiert ist (share/modellrechner neben seinem Ordner bin); Dateinamen gelten vom
Arbeitsverzeichnis aus.

Beispiele (im Ordner des Quelltexts; installiert liegen die Beispiele in
share/doc/modellrechner):
  modellrechner-lauf -e 3 -e 4 beispiele/unterprogramm.txt
  modellrechner-lauf --ausgabe 1.1 --spur md -e 3 -e 5 beispiele/maximum.txt > spur.md
  modellrechner-lauf --pruefe beispiele/unterprogramm.faelle --loesung beispiele/unterprogramm.txt --notenliste noten.csv beispiele/abgaben/*.txt
  modellrechner-lauf --pruefe mult.faelle --bewertungstabelle Bewertungen.csv --notenliste noten.csv download/
  modellrechner-lauf --pruefe beispiele/maximum.faelle --loesung beispiele/maximum.txt --aufgabentext beispiele/maximum.md --aufgabenseite maximum.html
  modellrechner-lauf --film film.html -e 5 beispiele/unterprogramm.txt
  modellrechner-lauf --spur html --je-befehl --leer -e 3 -e 4 beispiele/unterprogramm.txt > blatt.html

Rückgabewert: 0, wenn jeder Lauf bei STOP angehalten hat und keine Meldung kam (beim
Prüfen: jeder Fall bestanden); 1 sonst, auch wenn eine Datei nicht zu lesen ist oder
etwas in einem ZIP-Archiv nicht erreicht wurde, das eine Abgabe sein kann; 2 bei
einem falschen Aufruf, einem fehlerhaften Antwortschlüssel, einer Lösung, die nicht
besteht, einer Bewertungstabelle, die nicht passt, einer Übungsseite, die nicht gebaut
werden kann, oder einer Datei, die nicht geschrieben werden kann; 130 nach Strg+C. Von mehreren Dateien eines Schülers entscheidet die, die zählt.
)");
}

} // namespace uxa::lauf
