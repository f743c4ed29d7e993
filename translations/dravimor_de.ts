<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AlertConditions</name>
    <message>
        <source>A match starts on %1</source>
        <translation>Auf %1 beginnt ein Match</translation>
    </message>
    <message>
        <source>A slot is free on %1</source>
        <translation>Auf %1 ist ein Platz frei</translation>
    </message>
    <message>
        <source>%1 of %2 players</source>
        <translation>%1 von %2 Spielern</translation>
    </message>
    <message>
        <source>%1 needs 1 more player</source>
        <translation>%1 braucht noch 1 Spieler</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>%1 joined %2</source>
        <translation>%1 ist auf %2 gekommen</translation>
    </message>
</context>
<context>
    <name>Alerts</name>
    <message>
        <source>a match starts</source>
        <translation>ein Match beginnt</translation>
    </message>
    <message>
        <source>a slot is free</source>
        <translation>ein Platz frei wird</translation>
    </message>
    <message>
        <source>one more player is needed</source>
        <translation>noch ein Spieler gebraucht wird</translation>
    </message>
    <message>
        <source>a friend joins</source>
        <translation>ein Freund dazukommt</translation>
    </message>
</context>
<context>
    <name>AlertsWindow</name>
    <message>
        <source>Alerts</source>
        <translation>Benachrichtigungen</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Remove the chosen alert</source>
        <translation>Die gewählte Benachrichtigung entfernen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close the Alerts window</source>
        <translation>Das Fenster Benachrichtigungen schließen</translation>
    </message>
    <message>
        <source>%1 (%2): tell me when %3</source>
        <translation>%1 (%2): benachrichtigen, wenn %3</translation>
    </message>
    <message>
        <source>No alerts. Choose “Tell me when…” in a server&apos;s menu or its Server details window to set one.</source>
        <translation>Keine Benachrichtigungen. Wählen Sie „Benachrichtigen, wenn…“ im Menü eines Servers oder in seinem Fenster Serverdetails, um eine zu setzen.</translation>
    </message>
    <message>
        <source>%1 of %2 alerts</source>
        <translation>%1 von %2 Benachrichtigungen</translation>
    </message>
</context>
<context>
    <name>Artwork</name>
    <message>
        <source>server browser</source>
        <translation>Serverbrowser</translation>
    </message>
</context>
<context>
    <name>Controls</name>
    <message>
        <source>Connect</source>
        <translation>Beitreten</translation>
    </message>
    <message>
        <source>Ping</source>
        <translation>Ping</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>Players</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Ping time</source>
        <translation>Pingzeit</translation>
    </message>
    <message>
        <source>Connect to</source>
        <translation>Verbinden mit</translation>
    </message>
    <message>
        <source>Address of</source>
        <translation>Adresse von</translation>
    </message>
    <message>
        <source>Map on</source>
        <translation>Karte auf</translation>
    </message>
    <message>
        <source>Players on</source>
        <translation>Spieler auf</translation>
    </message>
    <message>
        <source>Ping time of</source>
        <translation>Pingzeit von</translation>
    </message>
</context>
<context>
    <name>FilterWindow</name>
    <message>
        <source>Streamed &amp;only (matches on QTV, and QTV proxies)</source>
        <translation>Nur &amp;übertragene (Spiele auf QTV und QTV-Proxys)</translation>
    </message>
    <message>
        <source>Streamed only</source>
        <translation>Nur übertragene</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>Region</translation>
    </message>
    <message>
        <source>any</source>
        <translation>beliebig</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>&amp;Region:</source>
        <translation>&amp;Region:</translation>
    </message>
    <message>
        <source>Co&amp;untry:</source>
        <translation>Lan&amp;d:</translation>
    </message>
    <message>
        <source>List filter</source>
        <translation>Listenfilter</translation>
    </message>
    <message>
        <source>Hide &amp;empty servers</source>
        <translation>&amp;Leere Server ausblenden</translation>
    </message>
    <message>
        <source>Hide empty servers</source>
        <translation>Leere Server ausblenden</translation>
    </message>
    <message>
        <source>Hide &amp;full servers</source>
        <translation>&amp;Volle Server ausblenden</translation>
    </message>
    <message>
        <source>Hide full servers</source>
        <translation>Volle Server ausblenden</translation>
    </message>
    <message>
        <source>Hide servers that did &amp;not answer</source>
        <translation>Server ausblenden, die &amp;nicht geantwortet haben</translation>
    </message>
    <message>
        <source>Hide servers that did not answer</source>
        <translation>Server ausblenden, die nicht geantwortet haben</translation>
    </message>
    <message>
        <source>Maximum ping in milliseconds</source>
        <translation>Höchster Ping in Millisekunden</translation>
    </message>
    <message>
        <source>no limit</source>
        <translation>keine Grenze</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>other</source>
        <translation>andere</translation>
    </message>
    <message>
        <source>Name or map contains</source>
        <translation>Name oder Karte enthält</translation>
    </message>
    <message>
        <source>&amp;Show all</source>
        <translation>&amp;Alle zeigen</translation>
    </message>
    <message>
        <source>Show all</source>
        <translation>Alle zeigen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>&amp;Maximum ping:</source>
        <translation>&amp;Höchster Ping:</translation>
    </message>
    <message>
        <source>Name or map &amp;contains:</source>
        <translation>Name oder Karte &amp;enthält:</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> ms</translation>
    </message>
    <message>
        <source>Mo&amp;de:</source>
        <translation>M&amp;odus:</translation>
    </message>
</context>
<context>
    <name>FindWindow</name>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Find a player, server or map</source>
        <translation>Einen Spieler, Server oder eine Karte suchen</translation>
    </message>
    <message>
        <source>Player, server or map</source>
        <translation>Spieler, Server oder Karte</translation>
    </message>
    <message>
        <source>Clear the search</source>
        <translation>Suche leeren</translation>
    </message>
    <message>
        <source>Found</source>
        <translation>Gefunden</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Match</source>
        <translation>Spiel</translation>
    </message>
    <message>
        <source>Players</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Ping</source>
        <translation>Ping</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>&amp;Beitreten</translation>
    </message>
    <message>
        <source>Connect to the found server</source>
        <translation>Mit dem gefundenen Server verbinden</translation>
    </message>
    <message>
        <source>&amp;Details…</source>
        <translation>&amp;Details…</translation>
    </message>
    <message>
        <source>Details of the found server</source>
        <translation>Details des gefundenen Servers</translation>
    </message>
    <message>
        <source>Friends to be told of</source>
        <translation>Freunde, von denen berichtet wird</translation>
    </message>
    <message>
        <source>Names, separated by commas</source>
        <translation>Namen, durch Kommas getrennt</translation>
    </message>
    <message>
        <source>F&amp;riends:</source>
        <translation>F&amp;reunde:</translation>
    </message>
    <message>
        <source>Servers asked</source>
        <translation>Gefragte Server</translation>
    </message>
    <message>
        <source>ABORT</source>
        <translation>STOPP</translation>
    </message>
    <message>
        <source>Stop asking the servers</source>
        <translation>Nicht mehr bei den Servern nachfragen</translation>
    </message>
    <message>
        <source>Asking %1 servers for their players…</source>
        <translation>Frage %1 Server nach ihren Spielern…</translation>
    </message>
    <message>
        <source>%1 of %2 servers answered</source>
        <translation>%1 von %2 Servern haben geantwortet</translation>
    </message>
    <message>
        <source>Stopped: %1</source>
        <translation>Angehalten: %1</translation>
    </message>
    <message>
        <source>%1 (spectator)</source>
        <translation>%1 (Zuschauer)</translation>
    </message>
    <message>
        <source>%1 found; the first %2 shown</source>
        <translation>%1 gefunden; die ersten %2 gezeigt</translation>
    </message>
    <message>
        <source>%1 found</source>
        <translation>%1 gefunden</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>%1 (~%2 ms by route)</source>
        <translation>%1 (~%2 ms über eine Route)</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>keine Antwort</translation>
    </message>
</context>
<context>
    <name>FriendNotices</name>
    <message numerus="yes">
        <source>And %n more: Find shows where your friends play.</source>
        <translation>
            <numerusform>Und %n weiterer: Suchen zeigt, wo Ihre Freunde spielen.</numerusform>
            <numerusform>Und %n weitere: Suchen zeigt, wo Ihre Freunde spielen.</numerusform>
        </translation>
    </message>
    <message>
        <source>Join</source>
        <translation>Beitreten</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
</context>
<context>
    <name>FriendWatch</name>
    <message>
        <source>%1 is playing on %2</source>
        <translation>%1 spielt auf %2</translation>
    </message>
    <message>
        <source>%1 is playing on %2 — %3</source>
        <translation>%1 spielt auf %2 — %3</translation>
    </message>
</context>
<context>
    <name>GameControl</name>
    <message>
        <source>This is not a QTV stream, so it was not sent to Quake: a stream reads NUMBER@HOST:PORT (such as 3@127.0.0.1:28000).</source>
        <translation>Das ist kein QTV-Stream, daher wurde es nicht an Quake geschickt: ein Stream lautet NUMMER@HOST:PORT (etwa 3@127.0.0.1:28000).</translation>
    </message>
    <message>
        <source>A proxy on the route is not a server address, so nothing was sent to Quake. Connect directly, or switch that proxy off in the settings.</source>
        <translation>Ein Proxy der Route ist keine Serveradresse, daher wurde nichts an Quake geschickt. Verbinden Sie direkt oder schalten Sie diesen Proxy in den Einstellungen ab.</translation>
    </message>
    <message>
        <source>Sorry, the path entered for Quake is not valid, enter a valid path in the settings tab.</source>
        <translation>Der für Quake eingegebene Pfad ist leider ungültig; geben Sie auf der Seite Einstellungen einen gültigen Pfad ein.</translation>
    </message>
    <message>
        <source>Dravimor is looking for the Quake directory which has &apos;q95.bat&apos; in it.  Quake uses this to connect over the Internet.</source>
        <translation>Dravimor sucht das Quake-Verzeichnis, in dem &apos;q95.bat&apos; liegt.  Quake verbindet sich damit über das Internet.</translation>
    </message>
    <message>
        <source> Now running &apos;%1&apos;.</source>
        <translation> Jetzt läuft &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>There is no &apos;q95.bat&apos; in the Quake directory &apos;%1&apos;.</source>
        <translation>Im Quake-Verzeichnis &apos;%1&apos; gibt es keine &apos;q95.bat&apos;.</translation>
    </message>
    <message>
        <source>Quake could not be started from &apos;%1&apos;.</source>
        <translation>Quake konnte nicht aus &apos;%1&apos; gestartet werden.</translation>
    </message>
    <message>
        <source>This is not a server address, so it was not sent to Quake. Enter a host name or IP address, optionally followed by a colon and the port (such as 127.0.0.1:26000).</source>
        <translation>Das ist keine Serveradresse, daher wurde sie nicht an Quake geschickt. Geben Sie einen Hostnamen oder eine IP-Adresse ein, wahlweise gefolgt von einem Doppelpunkt und dem Port (etwa 127.0.0.1:26000).</translation>
    </message>
    <message>
        <source>The line could not be typed into the game&apos;s console: the keyboard has no key for one of its characters.</source>
        <translation>Die Zeile konnte nicht in die Konsole des Spiels getippt werden: die Tastatur hat für eines ihrer Zeichen keine Taste.</translation>
    </message>
    <message>
        <source>This server asks spectators for a password. Password:</source>
        <translation>Dieser Server verlangt von Zuschauern ein Passwort. Passwort:</translation>
    </message>
    <message>
        <source>This server asks players for a password. Password:</source>
        <translation>Dieser Server verlangt von Spielern ein Passwort. Passwort:</translation>
    </message>
    <message>
        <source>Quake is not running. Start it and join %1?</source>
        <translation>Quake läuft nicht. Starten und %1 beitreten?</translation>
    </message>
    <message>
        <source>Quake is not running. Start it and watch %1?</source>
        <translation>Quake läuft nicht. Starten und %1 zuschauen?</translation>
    </message>
    <message>
        <source>Quake is starting. This server needs a password: once Quake runs, join again from Dravimor to send it.</source>
        <translation>Quake startet. Dieser Server braucht ein Passwort: sobald Quake läuft, treten Sie über Dravimor noch einmal bei, um es zu senden.</translation>
    </message>
    <message>
        <source>Dravimor now opens qw:// links: a link on a web page joins its server through Dravimor.</source>
        <translation>Dravimor öffnet jetzt qw://-Links: ein Link auf einer Webseite tritt seinem Server über Dravimor bei.</translation>
    </message>
    <message>
        <source>The desktop could not be told to open qw:// links with Dravimor: xdg-mime (package xdg-utils) could not be started.</source>
        <translation>Dem Desktop konnte nicht gesagt werden, qw://-Links mit Dravimor zu öffnen: xdg-mime (Paket xdg-utils) konnte nicht gestartet werden.</translation>
    </message>
</context>
<context>
    <name>HelpAbout</name>
    <message>
        <source>The help file was not found:
%1</source>
        <translation>Die Hilfedatei wurde nicht gefunden:
%1</translation>
    </message>
    <message>
        <source>No program could be started to show the help file:
%1</source>
        <translation>Kein Programm konnte gestartet werden, um die Hilfedatei zu zeigen:
%1</translation>
    </message>
    <message>
        <source>Dravimor 2.0, the Quake server browser, by the Dravimor developers.</source>
        <translation>Dravimor 2.0, der Quake-Serverbrowser, von den Dravimor-Entwicklern.</translation>
    </message>
    <message>
        <source>Questions and bug reports are welcome on the project&apos;s issue tracker.</source>
        <translation>Fragen und Fehlerberichte sind im Issue-Tracker des Projekts willkommen.</translation>
    </message>
    <message>
        <source>New versions are published with the project&apos;s source, in its releases.</source>
        <translation>Neue Versionen erscheinen mit dem Quelltext des Projekts, in seinen Releases.</translation>
    </message>
</context>
<context>
    <name>JoinLines</name>
    <message>
        <source>Enter the server&apos;s password.</source>
        <translation>Geben Sie das Passwort des Servers ein.</translation>
    </message>
    <message>
        <source>The password is too long: the game keeps at most 63 characters.</source>
        <translation>Das Passwort ist zu lang: das Spiel behält höchstens 63 Zeichen.</translation>
    </message>
    <message>
        <source>The password holds a control character, which Quake&apos;s console cannot take.</source>
        <translation>Das Passwort enthält ein Steuerzeichen, das die Konsole von Quake nicht annehmen kann.</translation>
    </message>
    <message>
        <source>The password holds a character outside plain ASCII (such as a letter with an accent), which Quake&apos;s console cannot take.</source>
        <translation>Das Passwort enthält ein Zeichen außerhalb von einfachem ASCII (etwa einen Buchstaben mit Akzent), das die Konsole von Quake nicht annehmen kann.</translation>
    </message>
    <message>
        <source>The password holds ; or &quot; or \, which would end or split Quake&apos;s console line.</source>
        <translation>Das Passwort enthält ; oder &quot; oder \, was die Konsolenzeile von Quake beenden oder teilen würde.</translation>
    </message>
</context>
<context>
    <name>ListFile</name>
    <message>
        <source>Only the first %1 servers were loaded; %2 more were left out.</source>
        <translation>Nur die ersten %1 Server wurden geladen; %2 weitere wurden ausgelassen.</translation>
    </message>
</context>
<context>
    <name>ListUpdater</name>
    <message>
        <source>Getting latest server list from the master servers....</source>
        <translation>Hole die neueste Serverliste von den Master-Servern....</translation>
    </message>
    <message>
        <source>Getting latest server list from %1....</source>
        <translation>Hole die neueste Serverliste von %1....</translation>
    </message>
    <message>
        <source>Quake Servers: &lt;Last update unknown&gt;</source>
        <translation>Quake-Server: &lt;Letzter Abruf unbekannt&gt;</translation>
    </message>
    <message>
        <source>There was a problem getting the server list.</source>
        <translation>Beim Holen der Serverliste gab es ein Problem.</translation>
    </message>
    <message>
        <source>You may have to restart Dravimor to try again.</source>
        <translation>Möglicherweise müssen Sie Dravimor neu starten, um es erneut zu versuchen.</translation>
    </message>
    <message>
        <source>Getting latest server list from Stomped....</source>
        <translation>Hole die neueste Serverliste von Stomped....</translation>
    </message>
    <message>
        <source>timed out</source>
        <translation>Zeitüberschreitung</translation>
    </message>
</context>
<context>
    <name>LiveList</name>
    <message>
        <source>Live: %1 of %2 servers answered at %3</source>
        <translation>Live: %1 von %2 Servern haben um %3 geantwortet</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Quake!</source>
        <translation>Quake!</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Abrufen</translation>
    </message>
    <message>
        <source>ABORT</source>
        <translation>STOPP</translation>
    </message>
    <message>
        <source>Ping All</source>
        <translation>Ping alle</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Ordnen</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>User Servers</source>
        <translation>Eigene Server</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>Zuletzt</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Getting</source>
        <translation>Lade</translation>
    </message>
    <message>
        <source>Wait</source>
        <translation>Warte</translation>
    </message>
    <message>
        <source>Sorting</source>
        <translation>Ordnet</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Status: %1</source>
        <translation>Status: %1</translation>
    </message>
    <message>
        <source>Added to User Servers: %1</source>
        <translation>Zu den eigenen Servern hinzugefügt: %1</translation>
    </message>
    <message>
        <source>All four User Servers are taken. Clear an address there first.</source>
        <translation>Alle vier eigenen Server sind belegt. Leeren Sie dort zuerst eine Adresse.</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>Help!</source>
        <translation>Hilfe!</translation>
    </message>
    <message>
        <source>Start Quake session</source>
        <translation>Quake-Sitzung starten</translation>
    </message>
    <message>
        <source>Download the latest server-list from Stomped</source>
        <translation>Die neueste Serverliste von Stomped herunterladen</translation>
    </message>
    <message>
        <source>Ping all servers (this can take a while)</source>
        <translation>Alle Server anpingen (das kann eine Weile dauern)</translation>
    </message>
    <message>
        <source>Sort servers</source>
        <translation>Server sortieren</translation>
    </message>
    <message>
        <source>About Dravimor</source>
        <translation>Über Dravimor</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Ping All progress</source>
        <translation>Fortschritt von Ping alle</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <source>Your settings could not be saved.</source>
        <translation>Ihre Einstellungen konnten nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Hey...QPING.PIF isn&apos;t in your %1\pif directory...I&apos;ll copy it there for you!</source>
        <translation>He...QPING.PIF ist nicht in Ihrem Verzeichnis %1\pif...ich kopiere sie für Sie dorthin!</translation>
    </message>
    <message>
        <source>Stop waiting for a free slot on %1</source>
        <translation>Nicht mehr auf einen freien Platz auf %1 warten</translation>
    </message>
    <message>
        <source>Connecting by route: %1</source>
        <translation>Verbinden über eine Route: %1</translation>
    </message>
    <message>
        <source>No route through proxies beats the direct ping: connecting directly</source>
        <translation>Keine Route über Proxys ist schneller als der direkte Ping: direkt verbinden</translation>
    </message>
</context>
<context>
    <name>MasterSetting</name>
    <message numerus="yes">
        <source>%n more</source>
        <translation>
            <numerusform>%n weiterer</numerusform>
            <numerusform>%n weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
</context>
<context>
    <name>MatchInfo</name>
    <message>
        <source>Standby</source>
        <translation>Standby</translation>
    </message>
    <message>
        <source>Score screen</source>
        <translation>Punkteanzeige</translation>
    </message>
    <message>
        <source>Countdown</source>
        <translation>Countdown</translation>
    </message>
    <message>
        <source>%1 min left</source>
        <translation>noch %1 min</translation>
    </message>
</context>
<context>
    <name>OpenSlots</name>
    <message>
        <source>full — %1 waiting to join</source>
        <translation>voll — %1 warten auf einen Platz</translation>
    </message>
    <message>
        <source>full</source>
        <translation>voll</translation>
    </message>
    <message>
        <source>needs %1 more</source>
        <translation>braucht noch %1</translation>
    </message>
</context>
<context>
    <name>PingScript</name>
    <message>
        <source>the folder %1 belongs to another user</source>
        <translation>der Ordner %1 gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>other users may change the folder %1</source>
        <translation>andere Benutzer dürfen den Ordner %1 ändern</translation>
    </message>
    <message>
        <source>it is not a plain file</source>
        <translation>sie ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>it belongs to another user</source>
        <translation>sie gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>other users may change it</source>
        <translation>andere Benutzer dürfen sie ändern</translation>
    </message>
    <message>
        <source>It runs the installed %1 instead.</source>
        <translation>Es führt stattdessen die installierte %1 aus.</translation>
    </message>
    <message>
        <source>No installed qping.bat was found, so every ping ends in &quot;Error&quot;.</source>
        <translation>Es wurde keine installierte qping.bat gefunden, daher endet jeder Ping mit &quot;Error&quot;.</translation>
    </message>
    <message>
        <source>Dravimor does not run %1: %2. %3</source>
        <translation>Dravimor führt %1 nicht aus: %2. %3</translation>
    </message>
</context>
<context>
    <name>ProxiesWindow</name>
    <message>
        <source>Proxies</source>
        <translation>Proxys</translation>
    </message>
    <message>
        <source>&amp;Proxies never to go through (an address for every proxy there, address:port for one), separated by blanks or commas:</source>
        <translation>&amp;Proxys, über die nie verbunden wird (eine Adresse für jeden Proxy dort, Adresse:Port für einen), getrennt durch Leerzeichen oder Kommas:</translation>
    </message>
    <message>
        <source>Proxies never to go through</source>
        <translation>Proxys, über die nie verbunden wird</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Not a proxy&apos;s address, so left out: %1</source>
        <translation>Keine Adresse eines Proxys, daher weggelassen: %1</translation>
    </message>
</context>
<context>
    <name>QtvListQuery</name>
    <message>
        <source>The QTV proxy did not answer in time.</source>
        <translation>Der QTV-Proxy hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>The QTV proxy could not be reached.</source>
        <translation>Der QTV-Proxy war nicht erreichbar.</translation>
    </message>
    <message>
        <source>This server did not answer as a QTV proxy.</source>
        <translation>Dieser Server hat nicht wie ein QTV-Proxy geantwortet.</translation>
    </message>
</context>
<context>
    <name>QtvPanel</name>
    <message>
        <source>QTV</source>
        <translation>QTV</translation>
    </message>
    <message>
        <source>Watch</source>
        <translation>Ansehen</translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>Stream</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>&amp;Watch this source</source>
        <translation>Diese Quelle &amp;ansehen</translation>
    </message>
    <message>
        <source>Show &amp;demos</source>
        <translation>&amp;Demos zeigen</translation>
    </message>
    <message>
        <source>Demo</source>
        <translation>Demo</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>&amp;Play demo</source>
        <translation>Demo ab&amp;spielen</translation>
    </message>
    <message>
        <source>Game servers the QTV proxy streams from</source>
        <translation>Spielserver, von denen der QTV-Proxy überträgt</translation>
    </message>
    <message>
        <source>Demos the QTV proxy keeps</source>
        <translation>Demos, die der QTV-Proxy vorhält</translation>
    </message>
    <message>
        <source>What the QTV proxy said</source>
        <translation>Was der QTV-Proxy gesagt hat</translation>
    </message>
    <message>
        <source>Watch %1 on QTV</source>
        <translation>%1 auf QTV ansehen</translation>
    </message>
    <message>
        <source>Watching %1: %2</source>
        <translation>Zuschauer bei %1: %2</translation>
    </message>
    <message>
        <source>The QTV proxy says: %1</source>
        <translation>Der QTV-Proxy sagt: %1</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>no names known</source>
        <translation>keine Namen bekannt</translation>
    </message>
</context>
<context>
    <name>QtvStreams</name>
    <message>
        <source>%1 — %2 watching</source>
        <translation>%1 — %2 sehen zu</translation>
    </message>
    <message>
        <source>streamed on QTV (%1 watching)</source>
        <translation>auf QTV übertragen (%1 sehen zu)</translation>
    </message>
</context>
<context>
    <name>QwLink</name>
    <message>
        <source>A link to join a server begins with qw://.</source>
        <translation>Ein Link, der einem Server beitritt, beginnt mit qw://.</translation>
    </message>
    <message>
        <source>The link is too long.</source>
        <translation>Der Link ist zu lang.</translation>
    </message>
    <message>
        <source>The link&apos;s stream must be a number before the @, as in qw://3@HOST:PORT/qtvplay.</source>
        <translation>Der Stream des Links muss eine Zahl vor dem @ sein, wie in qw://3@HOST:PORT/qtvplay.</translation>
    </message>
    <message>
        <source>The link names no port: it must read qw://HOST:PORT.</source>
        <translation>Der Link nennt keinen Port: er muss qw://HOST:PORT lauten.</translation>
    </message>
    <message>
        <source>The link names no valid host: give a host name or an IPv4 address.</source>
        <translation>Der Link nennt keinen gültigen Host: geben Sie einen Hostnamen oder eine IPv4-Adresse an.</translation>
    </message>
    <message>
        <source>The link&apos;s port must be a number from 1 to 65535.</source>
        <translation>Der Port des Links muss eine Zahl von 1 bis 65535 sein.</translation>
    </message>
    <message>
        <source>The link may end in /join, /connect, /observe, /spectate, /qtv or /qtvplay, and nothing else.</source>
        <translation>Der Link darf auf /join, /connect, /observe, /spectate, /qtv oder /qtvplay enden, und auf nichts sonst.</translation>
    </message>
    <message>
        <source>A link that names a stream watches it: it ends in /qtvplay.</source>
        <translation>Ein Link, der einen Stream nennt, sieht ihn an: er endet auf /qtvplay.</translation>
    </message>
</context>
<context>
    <name>RecentPage</name>
    <message>
        <source>Server not Found</source>
        <translation>Server nicht gefunden</translation>
    </message>
    <message>
        <source>recent server %1</source>
        <translation>zuletzt besuchter Server %1</translation>
    </message>
    <message>
        <source>not found</source>
        <translation>nicht gefunden</translation>
    </message>
    <message>
        <source>Connect to</source>
        <translation>Verbinden mit</translation>
    </message>
    <message>
        <source>Ping</source>
        <translation>Ping</translation>
    </message>
    <message>
        <source>Address of</source>
        <translation>Adresse von</translation>
    </message>
    <message>
        <source>Map on</source>
        <translation>Karte auf</translation>
    </message>
    <message>
        <source>Players on</source>
        <translation>Spieler auf</translation>
    </message>
    <message>
        <source>Ping time of</source>
        <translation>Pingzeit von</translation>
    </message>
    <message>
        <source>Recent server %1</source>
        <translation>Zuletzt besuchter Server %1</translation>
    </message>
    <message>
        <source>Connect to server</source>
        <translation>Mit dem Server verbinden</translation>
    </message>
    <message>
        <source>ping server</source>
        <translation>Server anpingen</translation>
    </message>
</context>
<context>
    <name>Regions</name>
    <message>
        <source>Europe</source>
        <translation>Europa</translation>
    </message>
    <message>
        <source>North America</source>
        <translation>Nordamerika</translation>
    </message>
    <message>
        <source>South America</source>
        <translation>Südamerika</translation>
    </message>
    <message>
        <source>Oceania</source>
        <translation>Ozeanien</translation>
    </message>
    <message>
        <source>Asia</source>
        <translation>Asien</translation>
    </message>
    <message>
        <source>Africa</source>
        <translation>Afrika</translation>
    </message>
</context>
<context>
    <name>Routes</name>
    <message>
        <source>no direct answer</source>
        <translation>keine direkte Antwort</translation>
    </message>
    <message>
        <source>direct %1 ms</source>
        <translation>direkt %1 ms</translation>
    </message>
    <message>
        <source>direct, %1 ms</source>
        <translation>direkt, %1 ms</translation>
    </message>
    <message>
        <source>via %1, ~%2 ms (%3)</source>
        <translation>über %1, ~%2 ms (%3)</translation>
    </message>
</context>
<context>
    <name>Scoreboard</name>
    <message>
        <source>No players</source>
        <translation>Keine Spieler</translation>
    </message>
    <message>
        <source>Spectators: %1</source>
        <translation>Zuschauer: %1</translation>
    </message>
    <message>
        <source>QTV: %1</source>
        <translation>QTV: %1</translation>
    </message>
</context>
<context>
    <name>ServerAlerts</name>
    <message>
        <source>One more alert spoke at once.</source>
        <translation>Eine weitere Benachrichtigung kam zugleich.</translation>
    </message>
    <message>
        <source>%1 more alerts spoke at once.</source>
        <translation>%1 weitere Benachrichtigungen kamen zugleich.</translation>
    </message>
    <message>
        <source>%1 stopped answering: Dravimor no longer tells you when %2.</source>
        <translation>%1 antwortet nicht mehr: Dravimor benachrichtigt Sie nicht mehr, wenn %2.</translation>
    </message>
    <message>
        <source>A slot is free on %1: joining.</source>
        <translation>Auf %1 ist ein Platz frei: Dravimor verbindet.</translation>
    </message>
    <message>
        <source>Stopped waiting for a free slot on %1: none came free in 30 minutes.</source>
        <translation>Das Warten auf einen freien Platz auf %1 ist beendet: in 30 Minuten wurde keiner frei.</translation>
    </message>
    <message>
        <source>%1 is full: %2 of %3 play.</source>
        <translation>%1 ist voll: %2 von %3 spielen.</translation>
    </message>
    <message>
        <source>%1 is full: %2 of %3 watch.</source>
        <translation>%1 ist voll: %2 von %3 schauen zu.</translation>
    </message>
    <message>
        <source>Wait for a free slot? Dravimor asks the server every 2 seconds and joins the moment a slot is free, for at most 30 minutes. No joins now anyway.</source>
        <translation>Auf einen freien Platz warten? Dravimor fragt den Server alle 2 Sekunden und verbindet, sobald ein Platz frei ist, höchstens 30 Minuten lang. Mit Nein wird trotzdem gleich verbunden.</translation>
    </message>
    <message>
        <source>Stopped waiting for a free slot on %1.</source>
        <translation>Das Warten auf einen freien Platz auf %1 ist beendet.</translation>
    </message>
    <message>
        <source>No longer telling you when %1 on %2.</source>
        <translation>Dravimor benachrichtigt Sie nicht mehr, wenn auf %2 %1.</translation>
    </message>
    <message>
        <source>Dravimor tells you when %1 on %2.</source>
        <translation>Dravimor benachrichtigt Sie, wenn auf %2 %1.</translation>
    </message>
    <message>
        <source>There are %1 alerts already, the most Dravimor keeps. Remove one in the Alerts window first.</source>
        <translation>Es gibt schon %1 Benachrichtigungen, mehr behält Dravimor nicht. Entfernen Sie zuerst eine im Fenster Benachrichtigungen.</translation>
    </message>
    <message>
        <source>Dravimor can watch only a server at an IP address and port (such as 127.0.0.1:27500).</source>
        <translation>Dravimor kann nur einen Server mit IP-Adresse und Port beobachten (wie 127.0.0.1:27500).</translation>
    </message>
    <message>
        <source>Tell me when…</source>
        <translation>Benachrichtigen, wenn…</translation>
    </message>
    <message>
        <source>Tell me when something happens on %1</source>
        <translation>Benachrichtigen, wenn auf %1 etwas geschieht</translation>
    </message>
    <message>
        <source>%1 (list friends in the Find window)</source>
        <translation>%1 (Freunde im Fenster Suchen eintragen)</translation>
    </message>
    <message>
        <source>Alerts…</source>
        <translation>Benachrichtigungen…</translation>
    </message>
    <message>
        <source>Stop waiting for a free slot on %1</source>
        <translation>Nicht mehr auf einen freien Platz auf %1 warten</translation>
    </message>
    <message>
        <source>Join</source>
        <translation>Beitreten</translation>
    </message>
    <message>
        <source>Watch</source>
        <translation>Ansehen</translation>
    </message>
</context>
<context>
    <name>ServerDetailsWindow</name>
    <message>
        <source>Server details</source>
        <translation>Serverdetails</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse:</translation>
    </message>
    <message>
        <source>Map:</source>
        <translation>Karte:</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Modus:</translation>
    </message>
    <message>
        <source>Match:</source>
        <translation>Spiel:</translation>
    </message>
    <message>
        <source>Players:</source>
        <translation>Spieler:</translation>
    </message>
    <message>
        <source>Country:</source>
        <translation>Land:</translation>
    </message>
    <message>
        <source>Ping:</source>
        <translation>Ping:</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Frags</source>
        <translation>Frags</translation>
    </message>
    <message>
        <source>Ping</source>
        <translation>Ping</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Team</source>
        <translation>Team</translation>
    </message>
    <message>
        <source>Players</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Spectator</source>
        <translation>Zuschauer</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>Regel</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Beitreten</translation>
    </message>
    <message>
        <source>Observe</source>
        <translation>Zuschauen</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>keine Antwort</translation>
    </message>
    <message>
        <source>, password to play</source>
        <translation>, Passwort zum Spielen</translation>
    </message>
    <message>
        <source>, password to watch</source>
        <translation>, Passwort zum Zuschauen</translation>
    </message>
    <message>
        <source>Name of</source>
        <translation>Name von</translation>
    </message>
    <message>
        <source>Address of</source>
        <translation>Adresse von</translation>
    </message>
    <message>
        <source>Map on</source>
        <translation>Karte auf</translation>
    </message>
    <message>
        <source>Mode of</source>
        <translation>Modus von</translation>
    </message>
    <message>
        <source>Match state on</source>
        <translation>Spielstand auf</translation>
    </message>
    <message>
        <source>Players and spectators on</source>
        <translation>Spieler und Zuschauer auf</translation>
    </message>
    <message>
        <source>Country of</source>
        <translation>Land von</translation>
    </message>
    <message>
        <source>Ping of</source>
        <translation>Ping von</translation>
    </message>
    <message>
        <source>Answer of</source>
        <translation>Antwort von</translation>
    </message>
    <message>
        <source>Scoreboard of</source>
        <translation>Punktetafel von</translation>
    </message>
    <message>
        <source>Team totals of</source>
        <translation>Teamsummen von</translation>
    </message>
    <message>
        <source>Spectators on</source>
        <translation>Zuschauer auf</translation>
    </message>
    <message>
        <source>Rules of</source>
        <translation>Regeln von</translation>
    </message>
    <message>
        <source>Connect to</source>
        <translation>Verbinden mit</translation>
    </message>
    <message>
        <source>Tell me when…</source>
        <translation>Benachrichtigen, wenn…</translation>
    </message>
    <message>
        <source>%1/%2, spectators %3/%4%5%6</source>
        <translation>%1/%2, Zuschauer %3/%4%5%6</translation>
    </message>
    <message>
        <source>QTV proxy</source>
        <translation>QTV-Proxy</translation>
    </message>
    <message>
        <source>Tell me when something happens on</source>
        <translation>Benachrichtigen, wenn etwas geschieht auf</translation>
    </message>
    <message>
        <source>Route:</source>
        <translation>Route:</translation>
    </message>
    <message>
        <source>Fastest route to</source>
        <translation>Schnellste Route zu</translation>
    </message>
    <message>
        <source>Flag of the country of</source>
        <translation>Flagge des Landes von</translation>
    </message>
    <message>
        <source>%1ms</source>
        <translation>%1ms</translation>
    </message>
</context>
<context>
    <name>ServerRow</name>
    <message>
        <source>Connect</source>
        <translation>Beitreten</translation>
    </message>
    <message>
        <source>address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>map</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>players</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Ping</source>
        <translation>Ping</translation>
    </message>
</context>
<context>
    <name>ServersPage</name>
    <message>
        <source>Server list</source>
        <translation>Serverliste</translation>
    </message>
    <message>
        <source>Find…</source>
        <translation>Suchen…</translation>
    </message>
    <message>
        <source>Find a player, server or map</source>
        <translation>Einen Spieler, Server oder eine Karte suchen</translation>
    </message>
    <message>
        <source>Filter…</source>
        <translation>Filter…</translation>
    </message>
    <message>
        <source>Filter the server list</source>
        <translation>Die Serverliste filtern</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>Connect to %1 (%2)</source>
        <translation>Verbinden mit %1 (%2)</translation>
    </message>
    <message>
        <source>Ping %1</source>
        <translation>%1 anpingen</translation>
    </message>
    <message>
        <source>Location: %1</source>
        <translation>Standort: %1</translation>
    </message>
    <message>
        <source>Number of episode and map being run on server</source>
        <translation>Nummer der Episode und Karte, die auf dem Server läuft</translation>
    </message>
    <message>
        <source>Current and maximum number of users on server</source>
        <translation>Aktuelle und höchste Zahl der Spieler auf dem Server</translation>
    </message>
    <message>
        <source>Ping time for this server</source>
        <translation>Pingzeit für diesen Server</translation>
    </message>
    <message>
        <source>Actions for %1</source>
        <translation>Aktionen für %1</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Beitreten</translation>
    </message>
    <message>
        <source>Observe</source>
        <translation>Zuschauen</translation>
    </message>
    <message>
        <source>Details…</source>
        <translation>Details…</translation>
    </message>
    <message>
        <source>Copy address</source>
        <translation>Adresse kopieren</translation>
    </message>
    <message>
        <source>Add to User Servers</source>
        <translation>Zu den eigenen Servern hinzufügen</translation>
    </message>
    <message>
        <source>Watch on QTV</source>
        <translation>Auf QTV ansehen</translation>
    </message>
    <message>
        <source>Watch…</source>
        <translation>Ansehen…</translation>
    </message>
    <message>
        <source>qwfwd proxy</source>
        <translation>qwfwd-Proxy</translation>
    </message>
    <message>
        <source>Faster by route: %1</source>
        <translation>Schneller über eine Route: %1</translation>
    </message>
    <message>
        <source>Connect by best route</source>
        <translation>Über die beste Route verbinden</translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <source>Proxies…</source>
        <translation>Proxys…</translation>
    </message>
    <message>
        <source>   Connect through the fastest route</source>
        <translation>   Über die schnellste Route verbinden</translation>
    </message>
    <message>
        <source>Connect through QuakeWorld proxies when that is clearly faster than going directly</source>
        <translation>Über QuakeWorld-Proxys verbinden, wenn das deutlich schneller ist als direkt</translation>
    </message>
    <message>
        <source>The QuakeWorld proxies never to go through</source>
        <translation>Die QuakeWorld-Proxys, über die nie verbunden wird</translation>
    </message>
    <message>
        <source>Quake Directory:  </source>
        <translation>Quake-Ordner:  </translation>
    </message>
    <message>
        <source>   Show start box when lauching Quake?</source>
        <translation>   Startfenster beim Start von Quake zeigen?</translation>
    </message>
    <message>
        <source>   Launch Quake at startup?</source>
        <translation>   Quake beim Programmstart starten?</translation>
    </message>
    <message>
        <source>   Update server list every</source>
        <translation>   Serverliste abrufen alle</translation>
    </message>
    <message>
        <source>minutes.</source>
        <translation>Minuten.</translation>
    </message>
    <message>
        <source>   &quot;Ping All&quot; servers after getting latest server list?</source>
        <translation>   Nach dem Abrufen der Liste &quot;Ping alle&quot;?</translation>
    </message>
    <message>
        <source>   Automatically sort servers after &quot;Ping All&quot;?</source>
        <translation>   Nach &quot;Ping alle&quot; automatisch sortieren?</translation>
    </message>
    <message>
        <source>Sort by map name      then by ping time      .</source>
        <translation>Nach Kartenname      dann nach Pingzeit      .</translation>
    </message>
    <message>
        <source>   Ping all servers at once</source>
        <translation>   Alle Server zugleich anpingen</translation>
    </message>
    <message>
        <source>   Get the list from master servers:</source>
        <translation>   Die Liste von Master-Servern holen:</translation>
    </message>
    <message>
        <source>Open qw:// links with Dravimor</source>
        <translation>qw://-Links mit Dravimor öffnen</translation>
    </message>
    <message>
        <source>Quake Directory</source>
        <translation>Quake-Ordner</translation>
    </message>
    <message>
        <source>Minutes between updates</source>
        <translation>Minuten zwischen dem Abrufen</translation>
    </message>
    <message>
        <source>Sort by map name</source>
        <translation>Nach Kartenname sortieren</translation>
    </message>
    <message>
        <source>Then by ping time</source>
        <translation>Dann nach Pingzeit</translation>
    </message>
    <message>
        <source>Master servers</source>
        <translation>Master-Server</translation>
    </message>
    <message>
        <source>Quake directory (with trailing backslash)</source>
        <translation>Quake-Ordner (mit abschließendem Backslash)</translation>
    </message>
    <message>
        <source>Show confirmation every time Quake starts?</source>
        <translation>Bei jedem Start von Quake nachfragen?</translation>
    </message>
    <message>
        <source>Automatically start your Quake session at startup?</source>
        <translation>Ihre Quake-Sitzung beim Programmstart automatisch starten?</translation>
    </message>
    <message>
        <source>Get latest serverlist every %1 minutes</source>
        <translation>Die neueste Serverliste alle %1 Minuten abrufen</translation>
    </message>
    <message>
        <source>Automatically ping all servers after update</source>
        <translation>Nach dem Abrufen automatisch alle Server anpingen</translation>
    </message>
    <message>
        <source>Automatically sort servers after pinging them</source>
        <translation>Die Server nach dem Anpingen automatisch sortieren</translation>
    </message>
    <message>
        <source>Ping every server together rather than one after the other</source>
        <translation>Alle Server zugleich anpingen statt einen nach dem anderen</translation>
    </message>
    <message>
        <source>Ask master servers for the list, and every server for its status</source>
        <translation>Master-Server nach der Liste und jeden Server nach seinem Status fragen</translation>
    </message>
    <message>
        <source>Make Dravimor the program that joins the servers of qw:// links on web pages</source>
        <translation>Dravimor zu dem Programm machen, das den Servern von qw://-Links auf Webseiten beitritt</translation>
    </message>
    <message>
        <source>Master servers (host:port, dp:host:port for DarkPlaces masters), separated by blanks or commas</source>
        <translation>Master-Server (Host:Port, dp:Host:Port für DarkPlaces-Master), durch Leerzeichen oder Kommas getrennt</translation>
    </message>
</context>
<context>
    <name>SlotWait</name>
    <message>
        <source>no answer</source>
        <translation>keine Antwort</translation>
    </message>
    <message>
        <source>%1 of %2 playing</source>
        <translation>%1 von %2 spielen</translation>
    </message>
    <message>
        <source>%1 of %2 watching</source>
        <translation>%1 von %2 schauen zu</translation>
    </message>
    <message>
        <source>Waiting for a free slot on %1.</source>
        <translation>Warte auf einen freien Platz auf %1.</translation>
    </message>
    <message>
        <source>Waiting for a free slot on %1: %2.</source>
        <translation>Warte auf einen freien Platz auf %1: %2.</translation>
    </message>
    <message>
        <source>Escape or ABORT stops waiting.</source>
        <translation>Escape oder STOPP beendet das Warten.</translation>
    </message>
</context>
<context>
    <name>SpokenNames</name>
    <message>
        <source>not measured</source>
        <translation>nicht gemessen</translation>
    </message>
    <message>
        <source>measuring</source>
        <translation>wird gemessen</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
</context>
<context>
    <name>StartGameDialog</name>
    <message>
        <source>Once Quake starts, bring down the console  with the &quot;~&quot; (tilda) key (as shown below).  Then hit ALT-TAB or ALT-ENTER to switch back to Dravimor. </source>
        <translation>Sobald Quake startet, holen Sie die Konsole  mit der Taste &quot;~&quot; (Tilde) herunter (wie unten gezeigt).  Drücken Sie dann ALT-TAB oder ALT-ENTER, um zu Dravimor zurückzukehren. </translation>
    </message>
    <message>
        <source>The game&apos;s screen with its console pulled down</source>
        <translation>Der Bildschirm des Spiels mit heruntergeholter Konsole</translation>
    </message>
    <message>
        <source>Start Quake!</source>
        <translation>Quake starten!</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>UserServersPage</name>
    <message>
        <source>Connect</source>
        <translation>Beitreten</translation>
    </message>
    <message>
        <source>Ping</source>
        <translation>Ping</translation>
    </message>
    <message>
        <source>Server IP address to connect to</source>
        <translation>IP-Adresse des Servers, mit dem verbunden wird</translation>
    </message>
    <message>
        <source>Name of user server %1</source>
        <translation>Name des eigenen Servers %1</translation>
    </message>
    <message>
        <source>Address of user server %1</source>
        <translation>Adresse des eigenen Servers %1</translation>
    </message>
    <message>
        <source>Separator</source>
        <translation>Trennlinie</translation>
    </message>
    <message>
        <source>user server %1</source>
        <translation>eigener Server %1</translation>
    </message>
    <message>
        <source>Connect to</source>
        <translation>Verbinden mit</translation>
    </message>
    <message>
        <source>Ping time of</source>
        <translation>Pingzeit von</translation>
    </message>
    <message>
        <source>Connect to server</source>
        <translation>Mit dem Server verbinden</translation>
    </message>
    <message>
        <source>Server name</source>
        <translation>Servername</translation>
    </message>
    <message>
        <source>Ping server</source>
        <translation>Server anpingen</translation>
    </message>
</context>
<context>
    <name>WatchChoices</name>
    <message>
        <source>QTV proxy %1</source>
        <translation>QTV-Proxy %1</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Dravimor cannot follow the link &quot;%1&quot;. %2</source>
        <translation>Dravimor kann dem Link &quot;%1&quot; nicht folgen. %2</translation>
    </message>
</context>
</TS>
