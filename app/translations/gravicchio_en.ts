<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ChiGioca</name>
    <message>
        <source>Chi gioca?</source>
        <translation>Who&apos;s playing?</translation>
    </message>
</context>
<context>
    <name>Classe</name>
    <message>
        <source>La classe</source>
        <translation>The class</translation>
    </message>
    <message>
        <source>I bambini che scelgono il loro nome in «Chi gioca?», ciascuno con il suo simbolo. Chi è tolto dall&apos;elenco tiene le sue partite.</source>
        <translation>The children who pick their name in “Who&apos;s playing?”, each with their own symbol. A child taken off the list keeps the rounds played.</translation>
    </message>
    <message>
        <source>Bambini</source>
        <translation>Children</translation>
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
        <translation>&amp;Add a child</translation>
    </message>
    <message>
        <source>&amp;Togli dall&apos;elenco</source>
        <translation>&amp;Take off the list</translation>
    </message>
    <message>
        <source>S&amp;u</source>
        <translation>&amp;Up</translation>
    </message>
    <message>
        <source>&amp;Giù</source>
        <translation>&amp;Down</translation>
    </message>
    <message>
        <source>&amp;Annulla</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Salva</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>L&apos;elenco non si può leggere: l&apos;archivio dei progressi %1.</source>
        <translation>The list cannot be read: the progress file %1.</translation>
    </message>
    <message>
        <source>Ogni bambino ha bisogno di un nome.</source>
        <translation>Every child needs a name.</translation>
    </message>
    <message>
        <source>L&apos;elenco non è stato salvato: l&apos;archivio dei progressi %1.</source>
        <translation>The list was not saved: the progress file %1.</translation>
    </message>
    <message>
        <source>Il server della scuola non risponde: è mostrato l&apos;elenco letto l&apos;ultima volta su questo computer. Si potrà cambiare quando il server risponderà.</source>
        <translation>The school’s server does not answer: the list last read on this computer is shown. It can be changed once the server answers again.</translation>
    </message>
    <message>
        <source>Il server della scuola %1. È mostrato l&apos;elenco letto l&apos;ultima volta su questo computer.</source>
        <translation>The school’s server %1. The list last read on this computer is shown.</translation>
    </message>
    <message>
        <source>L&apos;elenco non è stato salvato: il server della scuola non permette a questo utente di cambiare la classe (serve l&apos;utente dell&apos;insegnante). Le modifiche sono ancora qui.</source>
        <translation>The list was not saved: the school’s server does not let this user change the class (the teacher’s user is needed). The changes are still here.</translation>
    </message>
    <message>
        <source>L&apos;elenco non è stato salvato: il server della scuola non risponde. Le modifiche sono ancora qui: si possono salvare quando il server risponderà.</source>
        <translation>The list was not saved: the school’s server does not answer. The changes are still here: they can be saved once the server answers again.</translation>
    </message>
    <message>
        <source>L&apos;elenco non è stato salvato: il server della scuola %1. Le modifiche sono ancora qui.</source>
        <translation>The list was not saved: the school’s server %1. The changes are still here.</translation>
    </message>
</context>
<context>
    <name>Colora</name>
    <message>
        <source>rosso</source>
        <translation>red</translation>
    </message>
    <message>
        <source>arancione</source>
        <translation>orange</translation>
    </message>
    <message>
        <source>giallo</source>
        <translation>yellow</translation>
    </message>
    <message>
        <source>verde chiaro</source>
        <translation>light green</translation>
    </message>
    <message>
        <source>verde</source>
        <translation>green</translation>
    </message>
    <message>
        <source>azzurro</source>
        <translation>sky blue</translation>
    </message>
    <message>
        <source>blu</source>
        <translation>blue</translation>
    </message>
    <message>
        <source>viola</source>
        <translation>purple</translation>
    </message>
    <message>
        <source>rosa</source>
        <translation>pink</translation>
    </message>
    <message>
        <source>marrone</source>
        <translation>brown</translation>
    </message>
    <message>
        <source>grigio</source>
        <translation>grey</translation>
    </message>
    <message>
        <source>pesca</source>
        <translation>peach</translation>
    </message>
    <message>
        <source>gomma</source>
        <translation>eraser</translation>
    </message>
    <message>
        <source>Disegno da colorare</source>
        <translation>Picture to colour</translation>
    </message>
    <message>
        <source>Colora</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Rifai</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Ricomincia</source>
        <translation>Start again</translation>
    </message>
    <message>
        <source>Salva nelle Immagini</source>
        <translation>Save in Pictures</translation>
    </message>
    <message>
        <source>Stampa</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Annulla (Ctrl+Z)</source>
        <translation>Undo (Ctrl+Z)</translation>
    </message>
    <message>
        <source>Rifai (Ctrl+Y)</source>
        <translation>Redo (Ctrl+Y)</translation>
    </message>
    <message>
        <source>Tolgo tutti i colori da questo disegno?</source>
        <translation>Take all the colours off this picture?</translation>
    </message>
    <message>
        <source>Sì, ricomincia</source>
        <translation>Yes, start again</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Il disegno è nelle Immagini:<byte value="xd"/>
%1</source>
        <translation>The picture is in Pictures:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Non è stato possibile salvare il disegno nelle Immagini (%1).</source>
        <translation>The picture could not be saved in Pictures (%1).</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>&amp;Nuova immagine</source>
        <translation>&amp;New picture</translation>
    </message>
    <message>
        <source>&amp;Stampa l&apos;immagine</source>
        <translation>&amp;Print the picture</translation>
    </message>
    <message>
        <source>Stampa la s&amp;cheda</source>
        <translation>Print the &amp;worksheet</translation>
    </message>
    <message>
        <source>&amp;Voce: sì</source>
        <translation>&amp;Voice: on</translation>
    </message>
    <message>
        <source>S&amp;uoni: sì</source>
        <translation>&amp;Sounds: on</translation>
    </message>
    <message>
        <source>&amp;Voce: no</source>
        <translation>&amp;Voice: off</translation>
    </message>
    <message>
        <source>S&amp;uoni: no</source>
        <translation>&amp;Sounds: off</translation>
    </message>
    <message>
        <source>bersaglio</source>
        <translation>target</translation>
    </message>
    <message>
        <source>mattone %1</source>
        <translation>brick %1</translation>
    </message>
    <message>
        <source>riga %1</source>
        <translation>row %1</translation>
    </message>
    <message>
        <source>colonna %1</source>
        <translation>column %1</translation>
    </message>
    <message>
        <source>Una stampa è già in corso: aspetta che finisca, poi riprova.</source>
        <translation>A page is already being printed: wait for it to finish, then try again.</translation>
    </message>
    <message>
        <source>Stampa</source>
        <translation>Printing</translation>
    </message>
    <message>
        <source>la stampante «%1»</source>
        <translation>the printer “%1”</translation>
    </message>
    <message>
        <source>la stampante</source>
        <translation>the printer</translation>
    </message>
    <message>
        <source>annullato dalla coda di stampa</source>
        <translation>cancelled in the print queue</translation>
    </message>
    <message>
        <source>annullato dalla stampante stessa</source>
        <translation>cancelled by the printer itself</translation>
    </message>
    <message>
        <source>fermato dal servizio di stampa</source>
        <translation>stopped by the print service</translation>
    </message>
    <message>
        <source>manca il permesso di stampare su questa stampante</source>
        <translation>you are not allowed to print on this printer</translation>
    </message>
    <message>
        <source>Il disegno è in coda, ma %1 è in pausa: uscirà quando la stampante sarà di nuovo pronta.</source>
        <translation>The picture is in the queue, but %1 is paused: it will come out when the printer is ready again.</translation>
    </message>
    <message>
        <source>il servizio di stampa non è raggiungibile, quindi nessuna stampante è disponibile</source>
        <translation>the print service cannot be reached, so no printer is available</translation>
    </message>
    <message>
        <source>il servizio di stampa non ha risposto in tempo</source>
        <translation>the print service did not answer in time</translation>
    </message>
    <message>
        <source>Non è stato possibile stampare il disegno: %1.<byte value="xd"/>
%2</source>
        <translation>The picture could not be printed: %1.<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>bersaglio %1</source>
        <translation>target %1</translation>
    </message>
    <message>
        <source>Nessuna voce in questa lingua</source>
        <translation>No voice for this language</translation>
    </message>
    <message>
        <source>&amp;Voce: non disponibile</source>
        <translation>&amp;Voice: unavailable</translation>
    </message>
    <message>
        <source>S&amp;uoni: non disponibili</source>
        <translation>&amp;Sounds: unavailable</translation>
    </message>
    <message>
        <source>la stampante non riesce a leggere la pagina</source>
        <translation>the printer cannot read the page</translation>
    </message>
    <message>
        <source>La scheda è in coda, ma %1 è in pausa: uscirà quando la stampante sarà di nuovo pronta.</source>
        <translation>The worksheet is in the queue, but %1 is paused: it will come out when the printer is ready again.</translation>
    </message>
    <message>
        <source>non c&apos;è una stampante predefinita (la si sceglie nelle impostazioni delle stampanti del computer)</source>
        <translation>there is no default printer (it is chosen in the computer&apos;s printer settings)</translation>
    </message>
    <message>
        <source>la stampante «%1» non accetta lavori in questo momento</source>
        <translation>the printer “%1” is not taking jobs right now</translation>
    </message>
    <message>
        <source>la stampante non accetta lavori in questo momento</source>
        <translation>the printer is not taking jobs right now</translation>
    </message>
    <message>
        <source>la stampante «%1» ha rifiutato il lavoro</source>
        <translation>the printer “%1” refused the job</translation>
    </message>
    <message>
        <source>la stampante ha rifiutato il lavoro</source>
        <translation>the printer refused the job</translation>
    </message>
    <message>
        <source>il lavoro di stampa sulla stampante «%1» è stato interrotto</source>
        <translation>the print job on the printer “%1” was stopped</translation>
    </message>
    <message>
        <source>il lavoro di stampa sulla stampante è stato interrotto</source>
        <translation>the print job on the printer was stopped</translation>
    </message>
    <message>
        <source>Controlla la stampante e le impostazioni delle stampanti del computer, poi riprova; il gioco continua.</source>
        <translation>Check the printer and the computer&apos;s printer settings, then try again; the game goes on.</translation>
    </message>
    <message>
        <source>Controlla la stampante e le impostazioni delle stampanti del computer prima di stampare di nuovo.</source>
        <translation>Check the printer and the computer&apos;s printer settings before printing again.</translation>
    </message>
    <message>
        <source>Non è stato possibile stampare la scheda: %1.<byte value="xd"/>
%2</source>
        <translation>The worksheet could not be printed: %1.<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>impostato dalla scuola</source>
        <translation>set by the school</translation>
    </message>
    <message>
        <source>C&amp;olora il disegno</source>
        <translation>&amp;Colour the picture</translation>
    </message>
</context>
<context>
    <name>Form2</name>
    <message>
        <source>Il tema</source>
        <translation>Pick a theme</translation>
    </message>
    <message>
        <source>Color Me</source>
        <translation>Color Me</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>Ambigue</source>
        <translation>Illusions</translation>
    </message>
    <message>
        <source>OK !</source>
        <translation>OK!</translation>
    </message>
    <message>
        <source>&amp;Chi gioca?</source>
        <translation>&amp;Who&apos;s playing?</translation>
    </message>
</context>
<context>
    <name>Impostazioni</name>
    <message>
        <source>Impostazioni</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Per i grandi. I nuovi valori valgono dal prossimo muro.</source>
        <translation>For grown-ups. New values apply from the next wall.</translation>
    </message>
    <message>
        <source>&amp;Livello del muro:</source>
        <translation>Wall &amp;level:</translation>
    </message>
    <message>
        <source>Lin&amp;gua:</source>
        <translation>Lan&amp;guage:</translation>
    </message>
    <message>
        <source>Quella del desktop</source>
        <translation>Same as the desktop</translation>
    </message>
    <message>
        <source>La nuova lingua vale dal prossimo avvio del gioco.</source>
        <translation>A new language applies when the game next starts.</translation>
    </message>
    <message>
        <source>A &amp;tutto schermo</source>
        <translation>&amp;Full screen</translation>
    </message>
    <message>
        <source>V&amp;oce</source>
        <translation>&amp;Voice</translation>
    </message>
    <message>
        <source>S&amp;uoni</source>
        <translation>So&amp;unds</translation>
    </message>
    <message>
        <source>&amp;Stampa permessa</source>
        <translation>&amp;Printing allowed</translation>
    </message>
    <message>
        <source>Finestre &amp;bloccate (si esce solo da qui)</source>
        <translation>Windows loc&amp;ked (the only way out is here)</translation>
    </message>
    <message>
        <source>&amp;Esci dal gioco</source>
        <translation>&amp;Quit the game</translation>
    </message>
    <message>
        <source>&amp;Annulla</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Sal&amp;va</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>1: 4 mattoni</source>
        <translation>1: 4 bricks</translation>
    </message>
    <message>
        <source>2: 6 mattoni</source>
        <translation>2: 6 bricks</translation>
    </message>
    <message>
        <source>3: 20 mattoni</source>
        <translation>3: 20 bricks</translation>
    </message>
    <message>
        <source>4: 42 mattoni</source>
        <translation>4: 42 bricks</translation>
    </message>
    <message>
        <source>5: 56 mattoni</source>
        <translation>5: 56 bricks</translation>
    </message>
    <message>
        <source>&amp;Progressi…</source>
        <translation>P&amp;rogress…</translation>
    </message>
    <message>
        <source>impostato dalla scuola</source>
        <translation>set by the school</translation>
    </message>
    <message>
        <source>Le modifiche valgono solo finché il gioco resta aperto.</source>
        <translation>Changes only apply while the game stays open.</translation>
    </message>
    <message>
        <source>«%1» non è un file normale: il gioco non lo apre e non lo sostituisce.</source>
        <translation>“%1” is not a regular file: the game neither opens nor replaces it.</translation>
    </message>
    <message>
        <source>«%1» è un collegamento che non porta a nessun file.</source>
        <translation>“%1” is a link that leads to no file.</translation>
    </message>
    <message>
        <source>«%1» è troppo grande per essere un file di impostazioni: il gioco non lo legge e non lo riscrive.</source>
        <translation>“%1” is too large to be a settings file: the game neither reads nor rewrites it.</translation>
    </message>
    <message>
        <source>«%1» non è scritto come un file di impostazioni (riga %2): il gioco non lo legge e non lo riscrive.</source>
        <translation>“%1” is not written as a settings file (line %2): the game neither reads nor rewrites it.</translation>
    </message>
    <message>
        <source>Non c&apos;è il permesso di leggere «%1».</source>
        <translation>There is no permission to read “%1”.</translation>
    </message>
    <message>
        <source>Non c&apos;è il permesso di scrivere «%1».</source>
        <translation>There is no permission to write “%1”.</translation>
    </message>
    <message>
        <source>«%1» è su un disco di sola lettura.</source>
        <translation>“%1” is on a read-only disk.</translation>
    </message>
    <message>
        <source>Non c&apos;è più spazio sul disco per «%1».</source>
        <translation>There is no room left on the disk for “%1”.</translation>
    </message>
    <message>
        <source>«%1» non si può scrivere: %2.</source>
        <translation>“%1” cannot be written: %2.</translation>
    </message>
    <message>
        <source>Non è stato possibile conservare le impostazioni: valgono solo finché il gioco resta aperto.</source>
        <translation>The settings could not be kept: they only apply while the game stays open.</translation>
    </message>
    <message>
        <source>&amp;Chi gioca? I bambini scelgono il loro nome prima del tema</source>
        <translation>&amp;Who&apos;s playing? Children pick their name before the theme</translation>
    </message>
    <message>
        <source>I nomi della classe si scrivono in «Progressi».</source>
        <translation>The class&apos;s names are written in “Progress”.</translation>
    </message>
</context>
<context>
    <name>Progressi</name>
    <message>
        <source>Partite al giorno</source>
        <translation>Rounds per day</translation>
    </message>
    <message>
        <source>livello %1: %2 s</source>
        <translation>level %1: %2 s</translation>
    </message>
    <message>
        <source>Secondi per mattone (mediana)</source>
        <translation>Seconds per brick (median)</translation>
    </message>
    <message>
        <source>Progressi</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Cancella</source>
        <translation>Erase</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Periodo:</source>
        <translation>&amp;Period:</translation>
    </message>
    <message>
        <source>Ultimi 7 giorni</source>
        <translation>Last 7 days</translation>
    </message>
    <message>
        <source>Ultimi 30 giorni</source>
        <translation>Last 30 days</translation>
    </message>
    <message>
        <source>Tutto</source>
        <translation>Everything</translation>
    </message>
    <message>
        <source>&amp;Livello degli errori:</source>
        <translation>Mistakes at &amp;level:</translation>
    </message>
    <message>
        <source>Errori per casella (il bersaglio mancato):</source>
        <translation>Mistakes per square (the target missed):</translation>
    </message>
    <message>
        <source>Errori per casella</source>
        <translation>Mistakes per square</translation>
    </message>
    <message>
        <source>Gli errori, in parole:</source>
        <translation>The mistakes, in words:</translation>
    </message>
    <message>
        <source>Ca&amp;ncella i dati del periodo…</source>
        <translation>&amp;Erase this period’s records…</translation>
    </message>
    <message>
        <source>&amp;Chiudi</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>scambia righe e colonne: %1 volte</source>
        <translation>swaps rows and columns: %1 times</translation>
    </message>
    <message>
        <source>sbaglia di una riga: %1 volte</source>
        <translation>one row off: %1 times</translation>
    </message>
    <message>
        <source>sbaglia di una colonna: %1 volte</source>
        <translation>one column off: %1 times</translation>
    </message>
    <message>
        <source>altri errori: %1 volte</source>
        <translation>other mistakes: %1 times</translation>
    </message>
    <message>
        <source>Lettura dei progressi…</source>
        <translation>Reading the progress…</translation>
    </message>
    <message>
        <source>Partite nel periodo: %1.</source>
        <translation>Rounds in the period: %1.</translation>
    </message>
    <message>
        <source>Nessuna partita registrata finora su questo computer.</source>
        <translation>No round has been recorded on this computer yet.</translation>
    </message>
    <message>
        <source>I progressi non si possono leggere: l&apos;archivio «%1» %2.</source>
        <translation>The progress cannot be read: the file “%1” %2.</translation>
    </message>
    <message>
        <source>%1: nessun errore</source>
        <translation>%1: no mistakes</translation>
    </message>
    <message>
        <source>%1: 1 errore</source>
        <translation>%1: 1 mistake</translation>
    </message>
    <message>
        <source>%1: %2 errori</source>
        <translation>%1: %2 mistakes</translation>
    </message>
    <message>
        <source>Cancellare tutte le partite registrate su questo computer? Non si possono recuperare.</source>
        <translation>Erase every round recorded on this computer? They cannot be recovered.</translation>
    </message>
    <message>
        <source>Cancellare le partite del periodo «%1»? Non si possono recuperare.</source>
        <translation>Erase the rounds of the period “%1”? They cannot be recovered.</translation>
    </message>
    <message>
        <source>Le partite non sono state cancellate: l&apos;archivio dei progressi %1.</source>
        <translation>The rounds were not erased: the progress file %1.</translation>
    </message>
    <message>
        <source>scambia righe e colonne: una volta</source>
        <translation>swaps rows and columns: once</translation>
    </message>
    <message>
        <source>sbaglia di una riga: una volta</source>
        <translation>one row off: once</translation>
    </message>
    <message>
        <source>sbaglia di una colonna: una volta</source>
        <translation>one column off: once</translation>
    </message>
    <message>
        <source>altri errori: una volta</source>
        <translation>other mistakes: once</translation>
    </message>
    <message>
        <source>Partite nel periodo: %1. Le nuove partite non si possono registrare: l&apos;archivio «%2» %3.</source>
        <translation>Rounds in the period: %1. New rounds cannot be kept: the file “%2” %3.</translation>
    </message>
    <message>
        <source>&amp;Bambino:</source>
        <translation>C&amp;hild:</translation>
    </message>
    <message>
        <source>Tutti</source>
        <translation>All</translation>
    </message>
    <message>
        <source>La cl&amp;asse…</source>
        <translation>The cl&amp;ass…</translation>
    </message>
    <message>
        <source>In &amp;diretta (ogni computer della scuola):</source>
        <translation>Li&amp;ve (every computer of the school):</translation>
    </message>
    <message>
        <source>In diretta</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>I progressi non si possono leggere: il server della scuola «%1» %2.</source>
        <translation>The records cannot be read: the school’s server “%1” %2.</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>mai</source>
        <translation>never</translation>
    </message>
    <message>
        <source>Server della scuola: «%1». Questo computer l&apos;ha raggiunto l&apos;ultima volta: %2.</source>
        <translation>School’s server: “%1”. This computer last reached it: %2.</translation>
    </message>
    <message>
        <source>Eventi in attesa di invio: %1.</source>
        <translation>Events waiting to be sent: %1.</translation>
    </message>
    <message>
        <source>Nessun evento in attesa di invio.</source>
        <translation>No event waiting to be sent.</translation>
    </message>
    <message>
        <source>L&apos;ultimo invio non è riuscito: il server %1.</source>
        <translation>The last sending failed: the server %1.</translation>
    </message>
    <message>
        <source>La diretta è interrotta: il server %1. Si riprova da soli; gli eventi arrivati intanto saranno mostrati al ritorno.</source>
        <translation>The live view is interrupted: the server %1. It tries again by itself; the events that arrive meanwhile will be shown when it is back.</translation>
    </message>
    <message>
        <source>%1 — %2: abbattuto %3</source>
        <translation>%1 — %2: knocked down %3</translation>
    </message>
    <message>
        <source>%1 — %2: %3 invece di %4</source>
        <translation>%1 — %2: %3 instead of %4</translation>
    </message>
    <message>
        <source>%1 ha mancato %2 per %3 volte di seguito</source>
        <translation>%1 missed %2 %3 times in a row</translation>
    </message>
    <message>
        <source>Nessun bambino è bloccato ora.</source>
        <translation>No child is stuck now.</translation>
    </message>
    <message>
        <source>Da aiutare ora:</source>
        <translation>To help now:</translation>
    </message>
    <message>
        <source>Cancellare dal server tutte le partite della scuola, di ogni computer? Non si possono recuperare.</source>
        <translation>Erase from the server all the school’s rounds, of every computer? They cannot be recovered.</translation>
    </message>
    <message>
        <source>Cancellare dal server le partite della scuola del periodo «%1», di ogni computer? Non si possono recuperare.</source>
        <translation>Erase from the server the school’s rounds of the period “%1”, of every computer? They cannot be recovered.</translation>
    </message>
    <message>
        <source>L&apos;elenco dei bambini non si può leggere dal server della scuola: è mostrato quello letto l&apos;ultima volta su questo computer.</source>
        <translation>The list of children cannot be read from the school’s server: the one last read on this computer is shown.</translation>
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
        <translation>Well done! You knocked the wall down.<byte value="xd"/>
Now you can print the picture or go on<byte value="xd"/>
with a new one.</translation>
    </message>
</context>
<context>
    <name>options</name>
    <message>
        <source>%1: opzione sconosciuta «%2»; le opzioni sono in «gravicchio --help».</source>
        <translation>%1: unknown option “%2”; the options are in “gravicchio --help”.</translation>
    </message>
    <message>
        <source>%1: manca il valore di un&apos;opzione (per esempio «--livello 2»); le opzioni sono in «gravicchio --help».</source>
        <translation>%1: an option is missing its value (for example “--livello 2”); the options are in “gravicchio --help”.</translation>
    </message>
    <message>
        <source>%1: argomento inatteso «%2»; le opzioni sono in «gravicchio --help».</source>
        <translation>%1: unexpected argument “%2”; the options are in “gravicchio --help”.</translation>
    </message>
    <message>
        <source>%1: il livello va da 1 a 5, non «%2».</source>
        <translation>%1: the level goes from 1 to 5, not “%2”.</translation>
    </message>
    <message>
        <source>%1: la lingua è una tra it, en, fr, de ed es, non «%2».</source>
        <translation>%1: the language must be it, en, fr, de or es, not “%2”.</translation>
    </message>
    <message>
        <source>%1: con «--scheda» serve anche «--immagine N», il disegno da 1 a 10.</source>
        <translation>%1: “--scheda” also needs “--immagine N”, the picture from 1 to 10.</translation>
    </message>
    <message>
        <source>%1: «--immagine» va insieme a «--scheda FILE.pdf».</source>
        <translation>%1: “--immagine” goes together with “--scheda FILE.pdf”.</translation>
    </message>
    <message>
        <source>%1: l&apos;immagine va da 1 a 10, non «%2».</source>
        <translation>%1: the picture goes from 1 to 10, not “%2”.</translation>
    </message>
    <message>
        <source>%1: manca il nome del file della scheda (per esempio «--scheda scheda.pdf»).</source>
        <translation>%1: the worksheet&apos;s file name is missing (for example “--scheda worksheet.pdf”).</translation>
    </message>
    <message>
        <source>è una cartella</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>la cartella «%1» non c&apos;è</source>
        <translation>the folder “%1” does not exist</translation>
    </message>
    <message>
        <source>nella cartella «%1» non si può scrivere</source>
        <translation>the folder “%1” cannot be written to</translation>
    </message>
    <message>
        <source>Il gravicchio: non si può scrivere la scheda in «%1»: %2.</source>
        <translation>Il gravicchio: the worksheet cannot be written to “%1”: %2.</translation>
    </message>
    <message>
        <source>%1: l&apos;opzione «%2» si scrive senza valore, non «%3»; le opzioni sono in «gravicchio --help».</source>
        <translation>%1: the option “%2” takes no value, not “%3”; the options are in “gravicchio --help”.</translation>
    </message>
    <message>
        <source>non è un file normale (è una pipe, un dispositivo o un collegamento che non porta a un file)</source>
        <translation>it is not a regular file (it is a pipe, a device or a link that leads to no file)</translation>
    </message>
    <message>
        <source>«%1» non è una cartella</source>
        <translation>“%1” is not a folder</translation>
    </message>
    <message>
        <source>sul disco non c&apos;è più spazio</source>
        <translation>there is no room left on the disk</translation>
    </message>
    <message>
        <source>Il gravicchio: non si possono esportare i progressi in «%1»: %2.</source>
        <translation>Il gravicchio: the progress cannot be exported to “%1”: %2.</translation>
    </message>
    <message>
        <source>Il gravicchio: non si possono leggere i progressi da «%1»: %2.</source>
        <translation>Il gravicchio: the progress cannot be read from “%1”: %2.</translation>
    </message>
    <message>
        <source>%1: manca il nome del file dei progressi (per esempio «--esporta-progressi progressi.csv»).</source>
        <translation>%1: the name of the progress file is missing (for example “--esporta-progressi progress.csv”).</translation>
    </message>
    <message>
        <source>Il gravicchio: il server «%1» non è stato preparato: %2.</source>
        <translation>Il gravicchio: the server “%1” was not prepared: %2.</translation>
    </message>
    <message>
        <source>Il gravicchio: il server «%1» è pronto; i ruoli sono %2 (il gioco) e %3 (l&apos;insegnante).</source>
        <translation>Il gravicchio: the server “%1” is ready; the roles are %2 (the game) and %3 (the teacher).</translation>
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
        <translation>Usage: gravicchio [options]
       gravicchio --scheda FILE.pdf --immagine N [--livello N]
Il gravicchio: a colouring picture hides behind a wall of bricks; you knock down the
brick whose coordinate the game says (C4: row C, column 4).

Options, for this run only:
  --livello N        the wall of level N: 1 (2 × 2 bricks), 2 (3 × 2), 3 (5 × 4, the
                     usual one), 4 (7 × 6) or 5 (8 × 7)
  --schermo-intero   the game on the whole screen, enlarged
  --senza-stampa     the commands “Print the picture” and “Print the worksheet” disabled
  --bloccato         the windows do not close: only Ctrl+Alt+I (Settings) offers
                     “Quit the game”
  --lingua XX        the language of the windows: it, en, fr, de or es (usually the
                     desktop&apos;s)
  --scheda FILE.pdf --immagine N
                     writes to FILE.pdf (A4) the worksheet of picture N (1 to 10): the
                     picture under the wall&apos;s grid and the same grid empty, to copy
                     square by square; with --livello, the wall of that level.
                     Opens no window and needs no screen.
  --progressi        opens “Progressi”, the rounds recorded, instead of the game
  --esporta-progressi FILE.csv
                     writes the rounds recorded to FILE.csv, one line per brick or
                     mistake; no screen needed
  --prepara-archivio CONNESSIONE
                     prepares the school’s PostgreSQL server (for example
                     “host=server dbname=gravicchio user=admin”): creates or updates the
                     tables and the roles of the game and of the teacher; no screen needed
  -h, --help         this help
  -v, --version      the version

The settings for every run are in ~/.config/gravicchio/gravicchio.conf and, for all
users, in /etc/xdg/gravicchio/gravicchio.conf; a window to change them opens with
Ctrl+Alt+I.
</translation>
    </message>
    <message>
        <source>%1: manca la stringa di connessione del server (per esempio «--prepara-archivio &quot;host=server dbname=gravicchio user=admin&quot;»).</source>
        <translation>%1: the server’s connection string is missing (for example “--prepara-archivio &quot;host=server dbname=gravicchio user=admin&quot;”).</translation>
    </message>
</context>
<context>
    <name>records</name>
    <message>
        <source>non è stata ancora registrata nessuna partita</source>
        <translation>no round has been recorded yet</translation>
    </message>
    <message>
        <source>al suo posto c&apos;è una cartella, non un file</source>
        <translation>a folder stands in its place, not a file</translation>
    </message>
    <message>
        <source>non è un archivio dei progressi del gioco, o è rovinato</source>
        <translation>is not the game’s progress file, or is damaged</translation>
    </message>
    <message>
        <source>è stato scritto da una versione più recente del gioco</source>
        <translation>was written by a newer version of the game</translation>
    </message>
    <message>
        <source>è bloccato da un altro programma</source>
        <translation>is locked by another program</translation>
    </message>
    <message>
        <source>non si può leggere o scrivere (permessi o disco)</source>
        <translation>cannot be read or written (permissions or disk)</translation>
    </message>
    <message>
        <source>non è un file normale (è una pipe, un dispositivo o un collegamento che non porta a un file)</source>
        <translation>it is not a regular file (it is a pipe, a device or a link that leads to no file)</translation>
    </message>
    <message>
        <source>si può soltanto leggere: il file, la sua cartella o il disco non si possono scrivere</source>
        <translation>can only be read: the file, its folder or the disk cannot be written</translation>
    </message>
    <message>
        <source>è su un disco pieno</source>
        <translation>is on a full disk</translation>
    </message>
    <message>
        <source>non è una stringa di connessione utilizzabile (la password non va mai scritta lì)</source>
        <translation>is not a usable connection string (a password must never be written there)</translation>
    </message>
    <message>
        <source>non risponde: il server della scuola è spento, irraggiungibile o troppo lento</source>
        <translation>does not answer: the school’s server is off, out of reach or too slow</translation>
    </message>
    <message>
        <source>rifiuta l&apos;accesso: l&apos;utente o la password non sono giusti</source>
        <translation>refuses the login: the user or the password is not right</translation>
    </message>
    <message>
        <source>non permette a questo utente di leggere i progressi (serve l&apos;utente dell&apos;insegnante)</source>
        <translation>does not let this user read the records (the teacher’s user is needed)</translation>
    </message>
    <message>
        <source>non è ancora preparato per il gioco (gravicchio --prepara-archivio)</source>
        <translation>is not prepared for the game yet (gravicchio --prepara-archivio)</translation>
    </message>
</context>
<context>
    <name>runtime</name>
    <message>
        <source>Il gravicchio: errore di esecuzione: %1</source>
        <translation>Il gravicchio: runtime error: %1</translation>
    </message>
    <message>
        <source>errore sconosciuto</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <source>Il gravicchio: serve un desktop grafico, ma nessuno schermo è raggiungibile (né un server X né un compositor Wayland utilizzabile): avvia il gioco da una sessione grafica.</source>
        <translation>Il gravicchio: a graphical desktop is needed, but no screen can be reached (neither an X server nor a usable Wayland compositor): start the game from a graphical session.</translation>
    </message>
    <message>
        <source>Overflow</source>
        <translation>Overflow</translation>
    </message>
    <message>
        <source>Indice non compreso nell&apos;intervallo</source>
        <translation>Subscript out of range</translation>
    </message>
    <message>
        <source>Errore di calcolo in virgola mobile</source>
        <translation>Floating-point error</translation>
    </message>
    <message>
        <source>Operazione non riuscita</source>
        <translation>Operation failed</translation>
    </message>
    <message>
        <source>Errore sconosciuto</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>Il gravicchio: con QT_SCALE_FACTOR=%1 le finestre non si possono usare: scegli un valore da 0.5 a 8, oppure togli la variabile.</source>
        <translation>Il gravicchio: with QT_SCALE_FACTOR=%1 the windows cannot be used: choose a value from 0.5 to 8, or remove the variable.</translation>
    </message>
    <message>
        <source>l&apos;elemento %1 non esiste</source>
        <translation>element %1 does not exist</translation>
    </message>
    <message>
        <source>l&apos;elemento %1 è già caricato</source>
        <translation>element %1 is already loaded</translation>
    </message>
    <message>
        <source>la finestra non è aperta</source>
        <translation>the window is not open</translation>
    </message>
    <message>
        <source>%1 fuori da %2..%3</source>
        <translation>%1 outside %2..%3</translation>
    </message>
    <message>
        <source>non si può leggere l&apos;immagine %1</source>
        <translation>the picture %1 cannot be read</translation>
    </message>
</context>
<context>
    <name>scheda</name>
    <message>
        <source>Copia il disegno casella per casella</source>
        <translation>Copy the picture square by square</translation>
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
        <translation>sun</translation>
    </message>
    <message>
        <source>luna</source>
        <translation>moon</translation>
    </message>
    <message>
        <source>stella</source>
        <translation>star</translation>
    </message>
    <message>
        <source>cuore</source>
        <translation>heart</translation>
    </message>
    <message>
        <source>albero</source>
        <translation>tree</translation>
    </message>
    <message>
        <source>fiore</source>
        <translation>flower</translation>
    </message>
    <message>
        <source>pesce</source>
        <translation>fish</translation>
    </message>
    <message>
        <source>gatto</source>
        <translation>cat</translation>
    </message>
    <message>
        <source>macchina</source>
        <translation>car</translation>
    </message>
    <message>
        <source>casa</source>
        <translation>house</translation>
    </message>
    <message>
        <source>palla</source>
        <translation>ball</translation>
    </message>
    <message>
        <source>mela</source>
        <translation>apple</translation>
    </message>
    <message>
        <source>barca</source>
        <translation>boat</translation>
    </message>
    <message>
        <source>campana</source>
        <translation>bell</translation>
    </message>
    <message>
        <source>nuvola</source>
        <translation>cloud</translation>
    </message>
    <message>
        <source>chiave</source>
        <translation>key</translation>
    </message>
    <message>
        <source>foglia</source>
        <translation>leaf</translation>
    </message>
    <message>
        <source>ombrello</source>
        <translation>umbrella</translation>
    </message>
    <message>
        <source>aquilone</source>
        <translation>kite</translation>
    </message>
    <message>
        <source>razzo</source>
        <translation>rocket</translation>
    </message>
</context>
</TS>
