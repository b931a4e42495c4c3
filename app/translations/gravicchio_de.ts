<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>ChiGioca</name>
    <message>
        <source>Chi gioca?</source>
        <translation>Wer spielt?</translation>
    </message>
</context>
<context>
    <name>Classe</name>
    <message>
        <source>La classe</source>
        <translation>Die Klasse</translation>
    </message>
    <message>
        <source>I bambini che scelgono il loro nome in «Chi gioca?», ciascuno con il suo simbolo. Chi è tolto dall&apos;elenco tiene le sue partite.</source>
        <translation>Die Kinder, die in „Wer spielt?“ ihren Namen wählen, jedes mit seinem Symbol. Ein Kind, das von der Liste genommen wird, behält seine Runden.</translation>
    </message>
    <message>
        <source>Bambini</source>
        <translation>Kinder</translation>
    </message>
    <message>
        <source>&amp;Nome:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>Si&amp;mbolo:</source>
        <translation>S&amp;ymbol:</translation>
    </message>
    <message>
        <source>Aggiungi un &amp;bambino</source>
        <translation>Kind &amp;hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Togli dall&apos;elenco</source>
        <translation>Von der Liste en&amp;tfernen</translation>
    </message>
    <message>
        <source>S&amp;u</source>
        <translation>Nach &amp;oben</translation>
    </message>
    <message>
        <source>&amp;Giù</source>
        <translation>Nach &amp;unten</translation>
    </message>
    <message>
        <source>&amp;Annulla</source>
        <translation>Abb&amp;rechen</translation>
    </message>
    <message>
        <source>&amp;Salva</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>L&apos;elenco non si può leggere: l&apos;archivio dei progressi %1.</source>
        <translation>Die Liste kann nicht gelesen werden: die Datei der Fortschritte %1.</translation>
    </message>
    <message>
        <source>Ogni bambino ha bisogno di un nome.</source>
        <translation>Jedes Kind braucht einen Namen.</translation>
    </message>
    <message>
        <source>L&apos;elenco non è stato salvato: l&apos;archivio dei progressi %1.</source>
        <translation>Die Liste wurde nicht gespeichert: die Datei der Fortschritte %1.</translation>
    </message>
    <message>
        <source>Il server della scuola non risponde: è mostrato l&apos;elenco letto l&apos;ultima volta su questo computer. Si potrà cambiare quando il server risponderà.</source>
        <translation>Der Server der Schule antwortet nicht: Die zuletzt auf diesem Computer gelesene Liste wird gezeigt. Sie kann geändert werden, sobald der Server wieder antwortet.</translation>
    </message>
    <message>
        <source>Il server della scuola %1. È mostrato l&apos;elenco letto l&apos;ultima volta su questo computer.</source>
        <translation>Der Server der Schule %1. Die zuletzt auf diesem Computer gelesene Liste wird gezeigt.</translation>
    </message>
    <message>
        <source>L&apos;elenco non è stato salvato: il server della scuola non permette a questo utente di cambiare la classe (serve l&apos;utente dell&apos;insegnante). Le modifiche sono ancora qui.</source>
        <translation>Die Liste wurde nicht gespeichert: Der Server der Schule erlaubt diesem Benutzer nicht, die Klasse zu ändern (dazu braucht es den Benutzer der Lehrkraft). Die Änderungen sind noch da.</translation>
    </message>
    <message>
        <source>L&apos;elenco non è stato salvato: il server della scuola non risponde. Le modifiche sono ancora qui: si possono salvare quando il server risponderà.</source>
        <translation>Die Liste wurde nicht gespeichert: Der Server der Schule antwortet nicht. Die Änderungen sind noch da: Sie können gespeichert werden, sobald der Server wieder antwortet.</translation>
    </message>
    <message>
        <source>L&apos;elenco non è stato salvato: il server della scuola %1. Le modifiche sono ancora qui.</source>
        <translation>Die Liste wurde nicht gespeichert: der Server der Schule %1. Die Änderungen sind noch da.</translation>
    </message>
</context>
<context>
    <name>Colora</name>
    <message>
        <source>rosso</source>
        <translation>rot</translation>
    </message>
    <message>
        <source>arancione</source>
        <translation>orange</translation>
    </message>
    <message>
        <source>giallo</source>
        <translation>gelb</translation>
    </message>
    <message>
        <source>verde chiaro</source>
        <translation>hellgrün</translation>
    </message>
    <message>
        <source>verde</source>
        <translation>grün</translation>
    </message>
    <message>
        <source>azzurro</source>
        <translation>hellblau</translation>
    </message>
    <message>
        <source>blu</source>
        <translation>blau</translation>
    </message>
    <message>
        <source>viola</source>
        <translation>lila</translation>
    </message>
    <message>
        <source>rosa</source>
        <translation>rosa</translation>
    </message>
    <message>
        <source>marrone</source>
        <translation>braun</translation>
    </message>
    <message>
        <source>grigio</source>
        <translation>grau</translation>
    </message>
    <message>
        <source>pesca</source>
        <translation>pfirsich</translation>
    </message>
    <message>
        <source>gomma</source>
        <translation>Radiergummi</translation>
    </message>
    <message>
        <source>Disegno da colorare</source>
        <translation>Bild zum Ausmalen</translation>
    </message>
    <message>
        <source>Colora</source>
        <translation>Ausmalen</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Rifai</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Ricomincia</source>
        <translation>Neu anfangen</translation>
    </message>
    <message>
        <source>Salva nelle Immagini</source>
        <translation>In Bilder speichern</translation>
    </message>
    <message>
        <source>Stampa</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Annulla (Ctrl+Z)</source>
        <translation>Rückgängig (Strg+Z)</translation>
    </message>
    <message>
        <source>Rifai (Ctrl+Y)</source>
        <translation>Wiederholen (Strg+Y)</translation>
    </message>
    <message>
        <source>Tolgo tutti i colori da questo disegno?</source>
        <translation>Alle Farben von diesem Bild entfernen?</translation>
    </message>
    <message>
        <source>Sì, ricomincia</source>
        <translation>Ja, neu anfangen</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Il disegno è nelle Immagini:<byte value="xd"/>
%1</source>
        <translation>Das Bild ist in Bilder:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Non è stato possibile salvare il disegno nelle Immagini (%1).</source>
        <translation>Das Bild konnte nicht in Bilder gespeichert werden (%1).</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>&amp;Nuova immagine</source>
        <translation>&amp;Neues Bild</translation>
    </message>
    <message>
        <source>&amp;Stampa l&apos;immagine</source>
        <translation>Bild &amp;drucken</translation>
    </message>
    <message>
        <source>Stampa la s&amp;cheda</source>
        <translation>&amp;Arbeitsblatt drucken</translation>
    </message>
    <message>
        <source>&amp;Voce: sì</source>
        <translation>&amp;Stimme: an</translation>
    </message>
    <message>
        <source>S&amp;uoni: sì</source>
        <translation>&amp;Töne: an</translation>
    </message>
    <message>
        <source>&amp;Voce: no</source>
        <translation>&amp;Stimme: aus</translation>
    </message>
    <message>
        <source>S&amp;uoni: no</source>
        <translation>&amp;Töne: aus</translation>
    </message>
    <message>
        <source>bersaglio</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>mattone %1</source>
        <translation>Stein %1</translation>
    </message>
    <message>
        <source>riga %1</source>
        <translation>Zeile %1</translation>
    </message>
    <message>
        <source>colonna %1</source>
        <translation>Spalte %1</translation>
    </message>
    <message>
        <source>Una stampa è già in corso: aspetta che finisca, poi riprova.</source>
        <translation>Es wird schon etwas gedruckt: Warte, bis es fertig ist, und versuche es dann noch einmal.</translation>
    </message>
    <message>
        <source>Stampa</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>la stampante «%1»</source>
        <translation>der Drucker „%1“</translation>
    </message>
    <message>
        <source>la stampante</source>
        <translation>der Drucker</translation>
    </message>
    <message>
        <source>annullato dalla coda di stampa</source>
        <translation>in der Druckwarteschlange abgebrochen</translation>
    </message>
    <message>
        <source>annullato dalla stampante stessa</source>
        <translation>vom Drucker selbst abgebrochen</translation>
    </message>
    <message>
        <source>fermato dal servizio di stampa</source>
        <translation>vom Druckdienst angehalten</translation>
    </message>
    <message>
        <source>manca il permesso di stampare su questa stampante</source>
        <translation>es fehlt die Erlaubnis, auf diesem Drucker zu drucken</translation>
    </message>
    <message>
        <source>Il disegno è in coda, ma %1 è in pausa: uscirà quando la stampante sarà di nuovo pronta.</source>
        <translation>Das Bild wartet in der Warteschlange, aber %1 ist angehalten: Es kommt heraus, sobald der Drucker wieder bereit ist.</translation>
    </message>
    <message>
        <source>il servizio di stampa non è raggiungibile, quindi nessuna stampante è disponibile</source>
        <translation>Der Druckdienst ist nicht erreichbar, daher ist kein Drucker verfügbar</translation>
    </message>
    <message>
        <source>il servizio di stampa non ha risposto in tempo</source>
        <translation>Der Druckdienst hat nicht rechtzeitig geantwortet</translation>
    </message>
    <message>
        <source>Non è stato possibile stampare il disegno: %1.<byte value="xd"/>
%2</source>
        <translation>Das Bild konnte nicht gedruckt werden: %1.<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>bersaglio %1</source>
        <translation>Ziel %1</translation>
    </message>
    <message>
        <source>Nessuna voce in questa lingua</source>
        <translation>Keine Stimme für diese Sprache</translation>
    </message>
    <message>
        <source>&amp;Voce: non disponibile</source>
        <translation>&amp;Stimme: nicht verfügbar</translation>
    </message>
    <message>
        <source>S&amp;uoni: non disponibili</source>
        <translation>&amp;Töne: nicht verfügbar</translation>
    </message>
    <message>
        <source>la stampante non riesce a leggere la pagina</source>
        <translation>der Drucker kann die Seite nicht lesen</translation>
    </message>
    <message>
        <source>La scheda è in coda, ma %1 è in pausa: uscirà quando la stampante sarà di nuovo pronta.</source>
        <translation>Das Arbeitsblatt wartet in der Warteschlange, aber %1 ist angehalten: Es kommt heraus, sobald der Drucker wieder bereit ist.</translation>
    </message>
    <message>
        <source>non c&apos;è una stampante predefinita (la si sceglie nelle impostazioni delle stampanti del computer)</source>
        <translation>Es gibt keinen Standarddrucker (er wird in den Druckereinstellungen des Computers gewählt)</translation>
    </message>
    <message>
        <source>la stampante «%1» non accetta lavori in questo momento</source>
        <translation>Der Drucker „%1“ nimmt gerade keine Aufträge an</translation>
    </message>
    <message>
        <source>la stampante non accetta lavori in questo momento</source>
        <translation>Der Drucker nimmt gerade keine Aufträge an</translation>
    </message>
    <message>
        <source>la stampante «%1» ha rifiutato il lavoro</source>
        <translation>Der Drucker „%1“ hat den Auftrag abgelehnt</translation>
    </message>
    <message>
        <source>la stampante ha rifiutato il lavoro</source>
        <translation>Der Drucker hat den Auftrag abgelehnt</translation>
    </message>
    <message>
        <source>il lavoro di stampa sulla stampante «%1» è stato interrotto</source>
        <translation>Der Druckauftrag auf dem Drucker „%1“ wurde abgebrochen</translation>
    </message>
    <message>
        <source>il lavoro di stampa sulla stampante è stato interrotto</source>
        <translation>Der Druckauftrag auf dem Drucker wurde abgebrochen</translation>
    </message>
    <message>
        <source>Controlla la stampante e le impostazioni delle stampanti del computer, poi riprova; il gioco continua.</source>
        <translation>Sieh nach dem Drucker und den Druckereinstellungen des Computers und versuche es dann noch einmal; das Spiel geht weiter.</translation>
    </message>
    <message>
        <source>Controlla la stampante e le impostazioni delle stampanti del computer prima di stampare di nuovo.</source>
        <translation>Sieh nach dem Drucker und den Druckereinstellungen des Computers, bevor du wieder druckst.</translation>
    </message>
    <message>
        <source>Non è stato possibile stampare la scheda: %1.<byte value="xd"/>
%2</source>
        <translation>Das Arbeitsblatt konnte nicht gedruckt werden: %1.<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>impostato dalla scuola</source>
        <translation>von der Schule festgelegt</translation>
    </message>
    <message>
        <source>C&amp;olora il disegno</source>
        <translation>Bild aus&amp;malen</translation>
    </message>
</context>
<context>
    <name>Form2</name>
    <message>
        <source>Il tema</source>
        <translation>Wähle ein Thema</translation>
    </message>
    <message>
        <source>Color Me</source>
        <translation>Ausmalen</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>Ambigue</source>
        <translation>Illusionen</translation>
    </message>
    <message>
        <source>OK !</source>
        <translation>OK!</translation>
    </message>
    <message>
        <source>&amp;Chi gioca?</source>
        <translation>&amp;Wer spielt?</translation>
    </message>
</context>
<context>
    <name>Impostazioni</name>
    <message>
        <source>Impostazioni</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Per i grandi. I nuovi valori valgono dal prossimo muro.</source>
        <translation>Für Erwachsene. Neue Werte gelten ab der nächsten Mauer.</translation>
    </message>
    <message>
        <source>&amp;Livello del muro:</source>
        <translation>&amp;Stufe der Mauer:</translation>
    </message>
    <message>
        <source>Lin&amp;gua:</source>
        <translation>Spra&amp;che:</translation>
    </message>
    <message>
        <source>Quella del desktop</source>
        <translation>Sprache des Desktops</translation>
    </message>
    <message>
        <source>La nuova lingua vale dal prossimo avvio del gioco.</source>
        <translation>Eine neue Sprache gilt ab dem nächsten Spielstart.</translation>
    </message>
    <message>
        <source>A &amp;tutto schermo</source>
        <translation>&amp;Vollbild</translation>
    </message>
    <message>
        <source>V&amp;oce</source>
        <translation>S&amp;timme</translation>
    </message>
    <message>
        <source>S&amp;uoni</source>
        <translation>Tö&amp;ne</translation>
    </message>
    <message>
        <source>&amp;Stampa permessa</source>
        <translation>&amp;Drucken erlaubt</translation>
    </message>
    <message>
        <source>Finestre &amp;bloccate (si esce solo da qui)</source>
        <translation>&amp;Fenster gesperrt (nur hier geht es hinaus)</translation>
    </message>
    <message>
        <source>&amp;Esci dal gioco</source>
        <translation>Spiel &amp;beenden</translation>
    </message>
    <message>
        <source>&amp;Annulla</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Sal&amp;va</source>
        <translation>S&amp;peichern</translation>
    </message>
    <message>
        <source>1: 4 mattoni</source>
        <translation>1: 4 Steine</translation>
    </message>
    <message>
        <source>2: 6 mattoni</source>
        <translation>2: 6 Steine</translation>
    </message>
    <message>
        <source>3: 20 mattoni</source>
        <translation>3: 20 Steine</translation>
    </message>
    <message>
        <source>4: 42 mattoni</source>
        <translation>4: 42 Steine</translation>
    </message>
    <message>
        <source>5: 56 mattoni</source>
        <translation>5: 56 Steine</translation>
    </message>
    <message>
        <source>&amp;Progressi…</source>
        <translation>Fo&amp;rtschritte…</translation>
    </message>
    <message>
        <source>impostato dalla scuola</source>
        <translation>von der Schule festgelegt</translation>
    </message>
    <message>
        <source>Le modifiche valgono solo finché il gioco resta aperto.</source>
        <translation>Änderungen gelten nur, solange das Spiel offen bleibt.</translation>
    </message>
    <message>
        <source>«%1» non è un file normale: il gioco non lo apre e non lo sostituisce.</source>
        <translation>„%1“ ist keine normale Datei: Das Spiel öffnet und ersetzt sie nicht.</translation>
    </message>
    <message>
        <source>«%1» è un collegamento che non porta a nessun file.</source>
        <translation>„%1“ ist eine Verknüpfung, die zu keiner Datei führt.</translation>
    </message>
    <message>
        <source>«%1» è troppo grande per essere un file di impostazioni: il gioco non lo legge e non lo riscrive.</source>
        <translation>„%1“ ist zu groß für eine Einstellungsdatei: Das Spiel liest sie nicht und schreibt sie nicht neu.</translation>
    </message>
    <message>
        <source>«%1» non è scritto come un file di impostazioni (riga %2): il gioco non lo legge e non lo riscrive.</source>
        <translation>„%1“ ist nicht wie eine Einstellungsdatei geschrieben (Zeile %2): Das Spiel liest sie nicht und schreibt sie nicht neu.</translation>
    </message>
    <message>
        <source>Non c&apos;è il permesso di leggere «%1».</source>
        <translation>Es fehlt die Berechtigung, „%1“ zu lesen.</translation>
    </message>
    <message>
        <source>Non c&apos;è il permesso di scrivere «%1».</source>
        <translation>Es fehlt die Berechtigung, „%1“ zu schreiben.</translation>
    </message>
    <message>
        <source>«%1» è su un disco di sola lettura.</source>
        <translation>„%1“ liegt auf einem schreibgeschützten Datenträger.</translation>
    </message>
    <message>
        <source>Non c&apos;è più spazio sul disco per «%1».</source>
        <translation>Auf dem Datenträger ist kein Platz mehr für „%1“.</translation>
    </message>
    <message>
        <source>«%1» non si può scrivere: %2.</source>
        <translation>„%1“ kann nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>Non è stato possibile conservare le impostazioni: valgono solo finché il gioco resta aperto.</source>
        <translation>Die Einstellungen konnten nicht behalten werden: Sie gelten nur, solange das Spiel offen bleibt.</translation>
    </message>
    <message>
        <source>&amp;Chi gioca? I bambini scelgono il loro nome prima del tema</source>
        <translation>&amp;Wer spielt? Die Kinder wählen ihren Namen vor dem Thema</translation>
    </message>
    <message>
        <source>I nomi della classe si scrivono in «Progressi».</source>
        <translation>Die Namen der Klasse werden in „Fortschritte“ eingetragen.</translation>
    </message>
</context>
<context>
    <name>Progressi</name>
    <message>
        <source>Partite al giorno</source>
        <translation>Runden pro Tag</translation>
    </message>
    <message>
        <source>livello %1: %2 s</source>
        <translation>Stufe %1: %2 s</translation>
    </message>
    <message>
        <source>Secondi per mattone (mediana)</source>
        <translation>Sekunden pro Ziegel (Median)</translation>
    </message>
    <message>
        <source>Progressi</source>
        <translation>Fortschritte</translation>
    </message>
    <message>
        <source>Cancella</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Periodo:</source>
        <translation>&amp;Zeitraum:</translation>
    </message>
    <message>
        <source>Ultimi 7 giorni</source>
        <translation>Letzte 7 Tage</translation>
    </message>
    <message>
        <source>Ultimi 30 giorni</source>
        <translation>Letzte 30 Tage</translation>
    </message>
    <message>
        <source>Tutto</source>
        <translation>Alles</translation>
    </message>
    <message>
        <source>&amp;Livello degli errori:</source>
        <translation>&amp;Stufe der Fehler:</translation>
    </message>
    <message>
        <source>Errori per casella (il bersaglio mancato):</source>
        <translation>Fehler pro Feld (das verfehlte Ziel):</translation>
    </message>
    <message>
        <source>Errori per casella</source>
        <translation>Fehler pro Feld</translation>
    </message>
    <message>
        <source>Gli errori, in parole:</source>
        <translation>Die Fehler in Worten:</translation>
    </message>
    <message>
        <source>Ca&amp;ncella i dati del periodo…</source>
        <translation>Daten des Zeitraums &amp;löschen…</translation>
    </message>
    <message>
        <source>&amp;Chiudi</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>scambia righe e colonne: %1 volte</source>
        <translation>vertauscht Zeilen und Spalten: %1-mal</translation>
    </message>
    <message>
        <source>sbaglia di una riga: %1 volte</source>
        <translation>um eine Zeile daneben: %1-mal</translation>
    </message>
    <message>
        <source>sbaglia di una colonna: %1 volte</source>
        <translation>um eine Spalte daneben: %1-mal</translation>
    </message>
    <message>
        <source>altri errori: %1 volte</source>
        <translation>andere Fehler: %1-mal</translation>
    </message>
    <message>
        <source>Lettura dei progressi…</source>
        <translation>Die Fortschritte werden gelesen …</translation>
    </message>
    <message>
        <source>Partite nel periodo: %1.</source>
        <translation>Runden im Zeitraum: %1.</translation>
    </message>
    <message>
        <source>Nessuna partita registrata finora su questo computer.</source>
        <translation>Auf diesem Computer wurde noch keine Runde aufgezeichnet.</translation>
    </message>
    <message>
        <source>I progressi non si possono leggere: l&apos;archivio «%1» %2.</source>
        <translation>Die Fortschritte können nicht gelesen werden: die Datei „%1“ %2.</translation>
    </message>
    <message>
        <source>%1: nessun errore</source>
        <translation>%1: keine Fehler</translation>
    </message>
    <message>
        <source>%1: 1 errore</source>
        <translation>%1: 1 Fehler</translation>
    </message>
    <message>
        <source>%1: %2 errori</source>
        <translation>%1: %2 Fehler</translation>
    </message>
    <message>
        <source>Cancellare tutte le partite registrate su questo computer? Non si possono recuperare.</source>
        <translation>Alle auf diesem Computer aufgezeichneten Runden löschen? Sie lassen sich nicht wiederherstellen.</translation>
    </message>
    <message>
        <source>Cancellare le partite del periodo «%1»? Non si possono recuperare.</source>
        <translation>Die Runden des Zeitraums „%1“ löschen? Sie lassen sich nicht wiederherstellen.</translation>
    </message>
    <message>
        <source>Le partite non sono state cancellate: l&apos;archivio dei progressi %1.</source>
        <translation>Die Runden wurden nicht gelöscht: die Datei der Fortschritte %1.</translation>
    </message>
    <message>
        <source>scambia righe e colonne: una volta</source>
        <translation>vertauscht Zeilen und Spalten: einmal</translation>
    </message>
    <message>
        <source>sbaglia di una riga: una volta</source>
        <translation>um eine Zeile daneben: einmal</translation>
    </message>
    <message>
        <source>sbaglia di una colonna: una volta</source>
        <translation>um eine Spalte daneben: einmal</translation>
    </message>
    <message>
        <source>altri errori: una volta</source>
        <translation>andere Fehler: einmal</translation>
    </message>
    <message>
        <source>Partite nel periodo: %1. Le nuove partite non si possono registrare: l&apos;archivio «%2» %3.</source>
        <translation>Runden im Zeitraum: %1. Neue Runden können nicht gespeichert werden: die Datei „%2“ %3.</translation>
    </message>
    <message>
        <source>&amp;Bambino:</source>
        <translation>&amp;Kind:</translation>
    </message>
    <message>
        <source>Tutti</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>La cl&amp;asse…</source>
        <translation>Die Kl&amp;asse…</translation>
    </message>
    <message>
        <source>In &amp;diretta (ogni computer della scuola):</source>
        <translation>Li&amp;ve (jeder Rechner der Schule):</translation>
    </message>
    <message>
        <source>In diretta</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>I progressi non si possono leggere: il server della scuola «%1» %2.</source>
        <translation>Die Fortschritte können nicht gelesen werden: der Server der Schule „%1“ %2.</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>mai</source>
        <translation>nie</translation>
    </message>
    <message>
        <source>Server della scuola: «%1». Questo computer l&apos;ha raggiunto l&apos;ultima volta: %2.</source>
        <translation>Server der Schule: „%1“. Dieser Rechner hat ihn zuletzt erreicht: %2.</translation>
    </message>
    <message>
        <source>Eventi in attesa di invio: %1.</source>
        <translation>Ereignisse, die auf das Senden warten: %1.</translation>
    </message>
    <message>
        <source>Nessun evento in attesa di invio.</source>
        <translation>Kein Ereignis wartet auf das Senden.</translation>
    </message>
    <message>
        <source>L&apos;ultimo invio non è riuscito: il server %1.</source>
        <translation>Das letzte Senden ist misslungen: der Server %1.</translation>
    </message>
    <message>
        <source>La diretta è interrotta: il server %1. Si riprova da soli; gli eventi arrivati intanto saranno mostrati al ritorno.</source>
        <translation>Die Live-Ansicht ist unterbrochen: Der Server %1. Sie versucht es von selbst erneut; die inzwischen eingetroffenen Ereignisse werden gezeigt, sobald er zurück ist.</translation>
    </message>
    <message>
        <source>%1 — %2: abbattuto %3</source>
        <translation>%1 — %2: %3 umgestoßen</translation>
    </message>
    <message>
        <source>%1 — %2: %3 invece di %4</source>
        <translation>%1 — %2: %3 statt %4</translation>
    </message>
    <message>
        <source>%1 ha mancato %2 per %3 volte di seguito</source>
        <translation>%1 hat %2 %3-mal hintereinander verfehlt</translation>
    </message>
    <message>
        <source>Nessun bambino è bloccato ora.</source>
        <translation>Kein Kind kommt gerade nicht weiter.</translation>
    </message>
    <message>
        <source>Da aiutare ora:</source>
        <translation>Jetzt helfen:</translation>
    </message>
    <message>
        <source>Cancellare dal server tutte le partite della scuola, di ogni computer? Non si possono recuperare.</source>
        <translation>Alle Runden der Schule, von jedem Rechner, vom Server löschen? Sie können nicht wiederhergestellt werden.</translation>
    </message>
    <message>
        <source>Cancellare dal server le partite della scuola del periodo «%1», di ogni computer? Non si possono recuperare.</source>
        <translation>Die Runden der Schule im Zeitraum „%1“, von jedem Rechner, vom Server löschen? Sie können nicht wiederhergestellt werden.</translation>
    </message>
    <message>
        <source>L&apos;elenco dei bambini non si può leggere dal server della scuola: è mostrato quello letto l&apos;ultima volta su questo computer.</source>
        <translation>Die Liste der Kinder kann nicht vom Server der Schule gelesen werden: Die zuletzt auf diesem Computer gelesene wird gezeigt.</translation>
    </message>
</context>
<context>
    <name>board</name>
    <message>
        <source>WOW!</source>
        <translation>WOW!</translation>
    </message>
    <message>
        <source>Complimenti! Hai abbattuto il muro.<byte value="xd"/>
Ora puoi stampare il disegno o proseguire<byte value="xd"/>
con una nuova immagine.</source>
        <translation>Super! Du hast die Mauer umgeworfen.<byte value="xd"/>
Jetzt kannst du das Bild drucken oder<byte value="xd"/>
mit einem neuen Bild weitermachen.</translation>
    </message>
</context>
<context>
    <name>options</name>
    <message>
        <source>%1: opzione sconosciuta «%2»; le opzioni sono in «gravicchio --help».</source>
        <translation>%1: unbekannte Option „%2“; die Optionen stehen in „gravicchio --help“.</translation>
    </message>
    <message>
        <source>%1: manca il valore di un&apos;opzione (per esempio «--livello 2»); le opzioni sono in «gravicchio --help».</source>
        <translation>%1: Einer Option fehlt ihr Wert (zum Beispiel „--livello 2“); die Optionen stehen in „gravicchio --help“.</translation>
    </message>
    <message>
        <source>%1: argomento inatteso «%2»; le opzioni sono in «gravicchio --help».</source>
        <translation>%1: unerwartetes Argument „%2“; die Optionen stehen in „gravicchio --help“.</translation>
    </message>
    <message>
        <source>%1: il livello va da 1 a 5, non «%2».</source>
        <translation>%1: Die Stufe geht von 1 bis 5, nicht „%2“.</translation>
    </message>
    <message>
        <source>%1: la lingua è una tra it, en, fr, de ed es, non «%2».</source>
        <translation>%1: Die Sprache muss it, en, fr, de oder es sein, nicht „%2“.</translation>
    </message>
    <message>
        <source>%1: con «--scheda» serve anche «--immagine N», il disegno da 1 a 10.</source>
        <translation>%1: „--scheda“ braucht auch „--immagine N“, das Bild von 1 bis 10.</translation>
    </message>
    <message>
        <source>%1: «--immagine» va insieme a «--scheda FILE.pdf».</source>
        <translation>%1: „--immagine“ gehört zu „--scheda FILE.pdf“.</translation>
    </message>
    <message>
        <source>%1: l&apos;immagine va da 1 a 10, non «%2».</source>
        <translation>%1: Das Bild geht von 1 bis 10, nicht „%2“.</translation>
    </message>
    <message>
        <source>%1: manca il nome del file della scheda (per esempio «--scheda scheda.pdf»).</source>
        <translation>%1: Der Dateiname des Arbeitsblatts fehlt (zum Beispiel „--scheda blatt.pdf“).</translation>
    </message>
    <message>
        <source>è una cartella</source>
        <translation>Das ist ein Ordner</translation>
    </message>
    <message>
        <source>la cartella «%1» non c&apos;è</source>
        <translation>Den Ordner „%1“ gibt es nicht</translation>
    </message>
    <message>
        <source>nella cartella «%1» non si può scrivere</source>
        <translation>In den Ordner „%1“ kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Il gravicchio: non si può scrivere la scheda in «%1»: %2.</source>
        <translation>Il gravicchio: Das Arbeitsblatt kann nicht in „%1“ geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>%1: l&apos;opzione «%2» si scrive senza valore, non «%3»; le opzioni sono in «gravicchio --help».</source>
        <translation>%1: die Option „%2“ steht ohne Wert, nicht „%3“; die Optionen stehen in „gravicchio --help“.</translation>
    </message>
    <message>
        <source>non è un file normale (è una pipe, un dispositivo o un collegamento che non porta a un file)</source>
        <translation>das ist keine gewöhnliche Datei (sondern eine Pipe, ein Gerät oder ein Verweis, der zu keiner Datei führt)</translation>
    </message>
    <message>
        <source>«%1» non è una cartella</source>
        <translation>„%1“ ist kein Ordner</translation>
    </message>
    <message>
        <source>sul disco non c&apos;è più spazio</source>
        <translation>auf dem Datenträger ist kein Platz mehr</translation>
    </message>
    <message>
        <source>Il gravicchio: non si possono esportare i progressi in «%1»: %2.</source>
        <translation>Il gravicchio: die Fortschritte können nicht nach „%1“ exportiert werden: %2.</translation>
    </message>
    <message>
        <source>Il gravicchio: non si possono leggere i progressi da «%1»: %2.</source>
        <translation>Il gravicchio: die Fortschritte können nicht aus „%1“ gelesen werden: %2.</translation>
    </message>
    <message>
        <source>%1: manca il nome del file dei progressi (per esempio «--esporta-progressi progressi.csv»).</source>
        <translation>%1: der Name der Datei für die Fortschritte fehlt (zum Beispiel „--esporta-progressi fortschritte.csv“).</translation>
    </message>
    <message>
        <source>Il gravicchio: il server «%1» non è stato preparato: %2.</source>
        <translation>Il gravicchio: der Server „%1“ wurde nicht vorbereitet: %2.</translation>
    </message>
    <message>
        <source>Il gravicchio: il server «%1» è pronto; i ruoli sono %2 (il gioco) e %3 (l&apos;insegnante).</source>
        <translation>Il gravicchio: der Server „%1“ ist bereit; die Rollen sind %2 (das Spiel) und %3 (die Lehrkraft).</translation>
    </message>
    <message>
        <source>Uso: gravicchio [opzioni]
     gravicchio --scheda FILE.pdf --immagine N [--livello N]
Il gravicchio: un disegno da colorare è nascosto dietro un muro di mattoni; si abbatte il
mattone di cui il gioco dice la coordinata (C4: riga C, colonna 4).

Opzioni, valide solo per questa volta:
  --livello N        il muro del livello N: 1 (2 × 2 mattoni), 2 (3 × 2), 3 (5 × 4, il
                     solito), 4 (7 × 6) o 5 (8 × 7)
  --schermo-intero   il gioco a tutto schermo, ingrandito
  --senza-stampa     i comandi «Stampa l&apos;immagine» e «Stampa la scheda» disattivati
  --bloccato         le finestre non si chiudono: solo Ctrl+Alt+I (Impostazioni) offre «Esci»
  --lingua XX        la lingua delle finestre: it, en, fr, de o es (di solito, quella del
                     desktop)
  --scheda FILE.pdf --immagine N
                     scrive in FILE.pdf (A4) la scheda del disegno N (da 1 a 10): il
                     disegno sotto la griglia del muro e la stessa griglia vuota, da
                     copiare casella per casella; con --livello, il muro di quel livello.
                     Non apre finestre e non serve uno schermo.
  --progressi        apre «Progressi», le partite registrate, invece del gioco
  --esporta-progressi FILE.csv
                     scrive in FILE.csv le partite registrate, una riga per mattone
                     o errore; non serve uno schermo
  --prepara-archivio CONNESSIONE
                     prepara il server PostgreSQL della scuola (per esempio
                     «host=server dbname=gravicchio user=admin»): crea o aggiorna le
                     tabelle e i ruoli del gioco e dell&apos;insegnante; non serve uno schermo
  -h, --help         questo aiuto
  -v, --version      la versione

Le impostazioni di ogni volta stanno in ~/.config/gravicchio/gravicchio.conf e, per tutti
gli utenti, in /etc/xdg/gravicchio/gravicchio.conf; una finestra per cambiarle si apre
con Ctrl+Alt+I.
</source>
        <translation>Aufruf: gravicchio [Optionen]
        gravicchio --scheda FILE.pdf --immagine N [--livello N]
Il gravicchio: Ein Ausmalbild versteckt sich hinter einer Mauer aus Steinen; man wirft
den Stein um, dessen Koordinate das Spiel nennt (C4: Zeile C, Spalte 4).

Optionen, nur für dieses Mal:
  --livello N        die Mauer der Stufe N: 1 (2 × 2 Steine), 2 (3 × 2), 3 (5 × 4, die
                     übliche), 4 (7 × 6) oder 5 (8 × 7)
  --schermo-intero   das Spiel auf dem ganzen Bildschirm, vergrößert
  --senza-stampa     die Befehle „Bild drucken“ und „Arbeitsblatt drucken“ deaktiviert
  --bloccato         die Fenster schließen sich nicht: nur Strg+Alt+I (Einstellungen)
                     bietet „Spiel beenden“
  --lingua XX        die Sprache der Fenster: it, en, fr, de oder es (meist die des
                     Desktops)
  --scheda FILE.pdf --immagine N
                     schreibt in FILE.pdf (A4) das Arbeitsblatt zu Bild N (1 bis 10):
                     das Bild unter dem Gitter der Mauer und dasselbe Gitter leer, zum
                     Abmalen Kästchen für Kästchen; mit --livello die Mauer dieser Stufe.
                     Öffnet kein Fenster und braucht keinen Bildschirm.
  --progressi        öffnet „Progressi“, die aufgezeichneten Runden, statt des Spiels
  --esporta-progressi FILE.csv
                     schreibt die aufgezeichneten Runden in FILE.csv, eine Zeile pro
                     Ziegel oder Fehler; kein Bildschirm nötig
  --prepara-archivio VERBINDUNG
                     bereitet den PostgreSQL-Server der Schule vor (zum Beispiel
                     „host=server dbname=gravicchio user=admin“): legt die Tabellen und
                     die Rollen des Spiels und der Lehrkraft an oder aktualisiert sie;
                     kein Bildschirm nötig
  -h, --help         diese Hilfe
  -v, --version      die Version

Die dauerhaften Einstellungen stehen in ~/.config/gravicchio/gravicchio.conf und, für
alle Benutzer, in /etc/xdg/gravicchio/gravicchio.conf; ein Fenster zum Ändern öffnet
sich mit Strg+Alt+I.
</translation>
    </message>
    <message>
        <source>%1: manca la stringa di connessione del server (per esempio «--prepara-archivio &quot;host=server dbname=gravicchio user=admin&quot;»).</source>
        <translation>%1: die Verbindungszeichenkette des Servers fehlt (zum Beispiel „--prepara-archivio &quot;host=server dbname=gravicchio user=admin&quot;“).</translation>
    </message>
</context>
<context>
    <name>records</name>
    <message>
        <source>non è stata ancora registrata nessuna partita</source>
        <translation>es wurde noch keine Runde aufgezeichnet</translation>
    </message>
    <message>
        <source>al suo posto c&apos;è una cartella, non un file</source>
        <translation>an ihrer Stelle steht ein Ordner, keine Datei</translation>
    </message>
    <message>
        <source>non è un archivio dei progressi del gioco, o è rovinato</source>
        <translation>ist keine Fortschrittsdatei des Spiels oder ist beschädigt</translation>
    </message>
    <message>
        <source>è stato scritto da una versione più recente del gioco</source>
        <translation>wurde von einer neueren Version des Spiels geschrieben</translation>
    </message>
    <message>
        <source>è bloccato da un altro programma</source>
        <translation>ist von einem anderen Programm gesperrt</translation>
    </message>
    <message>
        <source>non si può leggere o scrivere (permessi o disco)</source>
        <translation>kann nicht gelesen oder geschrieben werden (Rechte oder Datenträger)</translation>
    </message>
    <message>
        <source>non è un file normale (è una pipe, un dispositivo o un collegamento che non porta a un file)</source>
        <translation>das ist keine gewöhnliche Datei (sondern eine Pipe, ein Gerät oder ein Verweis, der zu keiner Datei führt)</translation>
    </message>
    <message>
        <source>si può soltanto leggere: il file, la sua cartella o il disco non si possono scrivere</source>
        <translation>kann nur gelesen werden: die Datei, ihr Ordner oder der Datenträger ist schreibgeschützt</translation>
    </message>
    <message>
        <source>è su un disco pieno</source>
        <translation>liegt auf einem vollen Datenträger</translation>
    </message>
    <message>
        <source>non è una stringa di connessione utilizzabile (la password non va mai scritta lì)</source>
        <translation>ist keine brauchbare Verbindungszeichenkette (das Passwort darf dort nie stehen)</translation>
    </message>
    <message>
        <source>non risponde: il server della scuola è spento, irraggiungibile o troppo lento</source>
        <translation>antwortet nicht: der Server der Schule ist aus, nicht erreichbar oder zu langsam</translation>
    </message>
    <message>
        <source>rifiuta l&apos;accesso: l&apos;utente o la password non sono giusti</source>
        <translation>verweigert die Anmeldung: Benutzer oder Passwort stimmen nicht</translation>
    </message>
    <message>
        <source>non permette a questo utente di leggere i progressi (serve l&apos;utente dell&apos;insegnante)</source>
        <translation>erlaubt diesem Benutzer nicht, die Fortschritte zu lesen (der Benutzer der Lehrkraft ist nötig)</translation>
    </message>
    <message>
        <source>non è ancora preparato per il gioco (gravicchio --prepara-archivio)</source>
        <translation>ist noch nicht für das Spiel vorbereitet (gravicchio --prepara-archivio)</translation>
    </message>
</context>
<context>
    <name>runtime</name>
    <message>
        <source>Il gravicchio: errore di esecuzione: %1</source>
        <translation>Il gravicchio: Laufzeitfehler: %1</translation>
    </message>
    <message>
        <source>errore sconosciuto</source>
        <translation>unbekannter Fehler</translation>
    </message>
    <message>
        <source>Il gravicchio: serve un desktop grafico, ma nessuno schermo è raggiungibile (né un server X né un compositor Wayland utilizzabile): avvia il gioco da una sessione grafica.</source>
        <translation>Il gravicchio: Ein grafischer Desktop wird gebraucht, aber kein Bildschirm ist erreichbar (weder ein X-Server noch ein nutzbarer Wayland-Compositor): Starte das Spiel aus einer grafischen Sitzung.</translation>
    </message>
    <message>
        <source>Overflow</source>
        <translation>Überlauf</translation>
    </message>
    <message>
        <source>Indice non compreso nell&apos;intervallo</source>
        <translation>Index außerhalb des gültigen Bereichs</translation>
    </message>
    <message>
        <source>Errore di calcolo in virgola mobile</source>
        <translation>Gleitkomma-Rechenfehler</translation>
    </message>
    <message>
        <source>Operazione non riuscita</source>
        <translation>Vorgang fehlgeschlagen</translation>
    </message>
    <message>
        <source>Errore sconosciuto</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source>Il gravicchio: con QT_SCALE_FACTOR=%1 le finestre non si possono usare: scegli un valore da 0.5 a 8, oppure togli la variabile.</source>
        <translation>Il gravicchio: mit QT_SCALE_FACTOR=%1 sind die Fenster nicht benutzbar: Wähle einen Wert von 0.5 bis 8 oder entferne die Variable.</translation>
    </message>
    <message>
        <source>l&apos;elemento %1 non esiste</source>
        <translation>Element %1 gibt es nicht</translation>
    </message>
    <message>
        <source>l&apos;elemento %1 è già caricato</source>
        <translation>Element %1 ist schon geladen</translation>
    </message>
    <message>
        <source>la finestra non è aperta</source>
        <translation>das Fenster ist nicht offen</translation>
    </message>
    <message>
        <source>%1 fuori da %2..%3</source>
        <translation>%1 außerhalb von %2..%3</translation>
    </message>
    <message>
        <source>non si può leggere l&apos;immagine %1</source>
        <translation>das Bild %1 kann nicht gelesen werden</translation>
    </message>
</context>
<context>
    <name>scheda</name>
    <message>
        <source>Copia il disegno casella per casella</source>
        <translation>Male das Bild Kästchen für Kästchen ab</translation>
    </message>
    <message>
        <source>Nome:</source>
        <translation>Name:</translation>
    </message>
</context>
<context>
    <name>simboli</name>
    <message>
        <source>sole</source>
        <translation>Sonne</translation>
    </message>
    <message>
        <source>luna</source>
        <translation>Mond</translation>
    </message>
    <message>
        <source>stella</source>
        <translation>Stern</translation>
    </message>
    <message>
        <source>cuore</source>
        <translation>Herz</translation>
    </message>
    <message>
        <source>albero</source>
        <translation>Baum</translation>
    </message>
    <message>
        <source>fiore</source>
        <translation>Blume</translation>
    </message>
    <message>
        <source>pesce</source>
        <translation>Fisch</translation>
    </message>
    <message>
        <source>gatto</source>
        <translation>Katze</translation>
    </message>
    <message>
        <source>macchina</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>casa</source>
        <translation>Haus</translation>
    </message>
    <message>
        <source>palla</source>
        <translation>Ball</translation>
    </message>
    <message>
        <source>mela</source>
        <translation>Apfel</translation>
    </message>
    <message>
        <source>barca</source>
        <translation>Boot</translation>
    </message>
    <message>
        <source>campana</source>
        <translation>Glocke</translation>
    </message>
    <message>
        <source>nuvola</source>
        <translation>Wolke</translation>
    </message>
    <message>
        <source>chiave</source>
        <translation>Schlüssel</translation>
    </message>
    <message>
        <source>foglia</source>
        <translation>Blatt</translation>
    </message>
    <message>
        <source>ombrello</source>
        <translation>Regenschirm</translation>
    </message>
    <message>
        <source>aquilone</source>
        <translation>Drachen</translation>
    </message>
    <message>
        <source>razzo</source>
        <translation>Rakete</translation>
    </message>
</context>
</TS>
