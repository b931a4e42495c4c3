<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>ChiGioca</name>
    <message>
        <source>Chi gioca?</source>
        <translation>Qui joue ?</translation>
    </message>
</context>
<context>
    <name>Classe</name>
    <message>
        <source>La classe</source>
        <translation>La classe</translation>
    </message>
    <message>
        <source>I bambini che scelgono il loro nome in «Chi gioca?», ciascuno con il suo simbolo. Chi è tolto dall&apos;elenco tiene le sue partite.</source>
        <translation>Les enfants qui choisissent leur nom dans « Qui joue ? », chacun avec son symbole. Un enfant retiré de la liste garde ses parties.</translation>
    </message>
    <message>
        <source>Bambini</source>
        <translation>Enfants</translation>
    </message>
    <message>
        <source>&amp;Nome:</source>
        <translation>&amp;Nom :</translation>
    </message>
    <message>
        <source>Si&amp;mbolo:</source>
        <translation>S&amp;ymbole :</translation>
    </message>
    <message>
        <source>Aggiungi un &amp;bambino</source>
        <translation>&amp;Ajouter un enfant</translation>
    </message>
    <message>
        <source>&amp;Togli dall&apos;elenco</source>
        <translation>&amp;Retirer de la liste</translation>
    </message>
    <message>
        <source>S&amp;u</source>
        <translation>&amp;Monter</translation>
    </message>
    <message>
        <source>&amp;Giù</source>
        <translation>&amp;Descendre</translation>
    </message>
    <message>
        <source>&amp;Annulla</source>
        <translation>Ann&amp;uler</translation>
    </message>
    <message>
        <source>&amp;Salva</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>L&apos;elenco non si può leggere: l&apos;archivio dei progressi %1.</source>
        <translation>La liste ne peut pas être lue : le fichier des progrès %1.</translation>
    </message>
    <message>
        <source>Ogni bambino ha bisogno di un nome.</source>
        <translation>Chaque enfant a besoin d’un nom.</translation>
    </message>
    <message>
        <source>L&apos;elenco non è stato salvato: l&apos;archivio dei progressi %1.</source>
        <translation>La liste n’a pas été enregistrée : le fichier des progrès %1.</translation>
    </message>
    <message>
        <source>Il server della scuola non risponde: è mostrato l&apos;elenco letto l&apos;ultima volta su questo computer. Si potrà cambiare quando il server risponderà.</source>
        <translation>Le serveur de l’école ne répond pas : la liste lue la dernière fois sur cet ordinateur est affichée. Elle pourra être modifiée quand le serveur répondra.</translation>
    </message>
    <message>
        <source>Il server della scuola %1. È mostrato l&apos;elenco letto l&apos;ultima volta su questo computer.</source>
        <translation>Le serveur de l’école %1. La liste lue la dernière fois sur cet ordinateur est affichée.</translation>
    </message>
    <message>
        <source>L&apos;elenco non è stato salvato: il server della scuola non permette a questo utente di cambiare la classe (serve l&apos;utente dell&apos;insegnante). Le modifiche sono ancora qui.</source>
        <translation>La liste n’a pas été enregistrée : le serveur de l’école ne permet pas à cet utilisateur de modifier la classe (il faut l’utilisateur de l’enseignant). Les modifications sont toujours là.</translation>
    </message>
    <message>
        <source>L&apos;elenco non è stato salvato: il server della scuola non risponde. Le modifiche sono ancora qui: si possono salvare quando il server risponderà.</source>
        <translation>La liste n’a pas été enregistrée : le serveur de l’école ne répond pas. Les modifications sont toujours là : elles pourront être enregistrées quand le serveur répondra.</translation>
    </message>
    <message>
        <source>L&apos;elenco non è stato salvato: il server della scuola %1. Le modifiche sono ancora qui.</source>
        <translation>La liste n’a pas été enregistrée : le serveur de l’école %1. Les modifications sont toujours là.</translation>
    </message>
</context>
<context>
    <name>Colora</name>
    <message>
        <source>rosso</source>
        <translation>rouge</translation>
    </message>
    <message>
        <source>arancione</source>
        <translation>orange</translation>
    </message>
    <message>
        <source>giallo</source>
        <translation>jaune</translation>
    </message>
    <message>
        <source>verde chiaro</source>
        <translation>vert clair</translation>
    </message>
    <message>
        <source>verde</source>
        <translation>vert</translation>
    </message>
    <message>
        <source>azzurro</source>
        <translation>bleu ciel</translation>
    </message>
    <message>
        <source>blu</source>
        <translation>bleu</translation>
    </message>
    <message>
        <source>viola</source>
        <translation>violet</translation>
    </message>
    <message>
        <source>rosa</source>
        <translation>rose</translation>
    </message>
    <message>
        <source>marrone</source>
        <translation>marron</translation>
    </message>
    <message>
        <source>grigio</source>
        <translation>gris</translation>
    </message>
    <message>
        <source>pesca</source>
        <translation>pêche</translation>
    </message>
    <message>
        <source>gomma</source>
        <translation>gomme</translation>
    </message>
    <message>
        <source>Disegno da colorare</source>
        <translation>Dessin à colorier</translation>
    </message>
    <message>
        <source>Colora</source>
        <translation>Colorier</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Rifai</source>
        <translation>Refaire</translation>
    </message>
    <message>
        <source>Ricomincia</source>
        <translation>Recommencer</translation>
    </message>
    <message>
        <source>Salva nelle Immagini</source>
        <translation>Enregistrer dans Images</translation>
    </message>
    <message>
        <source>Stampa</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Annulla (Ctrl+Z)</source>
        <translation>Annuler (Ctrl+Z)</translation>
    </message>
    <message>
        <source>Rifai (Ctrl+Y)</source>
        <translation>Refaire (Ctrl+Y)</translation>
    </message>
    <message>
        <source>Tolgo tutti i colori da questo disegno?</source>
        <translation>J&apos;enlève toutes les couleurs de ce dessin&#xa0;?</translation>
    </message>
    <message>
        <source>Sì, ricomincia</source>
        <translation>Oui, recommencer</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Il disegno è nelle Immagini:<byte value="xd"/>
%1</source>
        <translation>Le dessin est dans Images&#xa0;:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Non è stato possibile salvare il disegno nelle Immagini (%1).</source>
        <translation>Impossible d&apos;enregistrer le dessin dans Images (%1).</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>&amp;Nuova immagine</source>
        <translation>&amp;Nouvelle image</translation>
    </message>
    <message>
        <source>&amp;Stampa l&apos;immagine</source>
        <translation>&amp;Imprimer l&apos;image</translation>
    </message>
    <message>
        <source>Stampa la s&amp;cheda</source>
        <translation>Imprimer la &amp;fiche</translation>
    </message>
    <message>
        <source>&amp;Voce: sì</source>
        <translation>&amp;Voix&#xa0;: oui</translation>
    </message>
    <message>
        <source>S&amp;uoni: sì</source>
        <translation>&amp;Sons&#xa0;: oui</translation>
    </message>
    <message>
        <source>&amp;Voce: no</source>
        <translation>&amp;Voix&#xa0;: non</translation>
    </message>
    <message>
        <source>S&amp;uoni: no</source>
        <translation>&amp;Sons&#xa0;: non</translation>
    </message>
    <message>
        <source>bersaglio</source>
        <translation>cible</translation>
    </message>
    <message>
        <source>mattone %1</source>
        <translation>brique %1</translation>
    </message>
    <message>
        <source>riga %1</source>
        <translation>ligne %1</translation>
    </message>
    <message>
        <source>colonna %1</source>
        <translation>colonne %1</translation>
    </message>
    <message>
        <source>Una stampa è già in corso: aspetta che finisca, poi riprova.</source>
        <translation>Une impression est déjà en cours&#xa0;: attends qu&apos;elle se termine, puis réessaie.</translation>
    </message>
    <message>
        <source>Stampa</source>
        <translation>Impression</translation>
    </message>
    <message>
        <source>la stampante «%1»</source>
        <translation>l&apos;imprimante «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>la stampante</source>
        <translation>l&apos;imprimante</translation>
    </message>
    <message>
        <source>annullato dalla coda di stampa</source>
        <translation>annulé dans la file d&apos;impression</translation>
    </message>
    <message>
        <source>annullato dalla stampante stessa</source>
        <translation>annulé par l&apos;imprimante elle-même</translation>
    </message>
    <message>
        <source>fermato dal servizio di stampa</source>
        <translation>arrêté par le service d&apos;impression</translation>
    </message>
    <message>
        <source>manca il permesso di stampare su questa stampante</source>
        <translation>il manque l&apos;autorisation d&apos;imprimer sur cette imprimante</translation>
    </message>
    <message>
        <source>Il disegno è in coda, ma %1 è in pausa: uscirà quando la stampante sarà di nuovo pronta.</source>
        <translation>Le dessin est dans la file, mais %1 est en pause&#xa0;: il sortira quand l&apos;imprimante sera de nouveau prête.</translation>
    </message>
    <message>
        <source>il servizio di stampa non è raggiungibile, quindi nessuna stampante è disponibile</source>
        <translation>le service d&apos;impression est injoignable, donc aucune imprimante n&apos;est disponible</translation>
    </message>
    <message>
        <source>il servizio di stampa non ha risposto in tempo</source>
        <translation>le service d&apos;impression n&apos;a pas répondu à temps</translation>
    </message>
    <message>
        <source>Non è stato possibile stampare il disegno: %1.<byte value="xd"/>
%2</source>
        <translation>Le dessin n&apos;a pas pu être imprimé&#xa0;: %1.<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>bersaglio %1</source>
        <translation>cible %1</translation>
    </message>
    <message>
        <source>Nessuna voce in questa lingua</source>
        <translation>Aucune voix pour cette langue</translation>
    </message>
    <message>
        <source>&amp;Voce: non disponibile</source>
        <translation>&amp;Voix&#xa0;: indisponible</translation>
    </message>
    <message>
        <source>S&amp;uoni: non disponibili</source>
        <translation>&amp;Sons&#xa0;: indisponibles</translation>
    </message>
    <message>
        <source>la stampante non riesce a leggere la pagina</source>
        <translation>l&apos;imprimante n&apos;arrive pas à lire la page</translation>
    </message>
    <message>
        <source>La scheda è in coda, ma %1 è in pausa: uscirà quando la stampante sarà di nuovo pronta.</source>
        <translation>La fiche est dans la file, mais %1 est en pause&#xa0;: elle sortira quand l&apos;imprimante sera de nouveau prête.</translation>
    </message>
    <message>
        <source>non c&apos;è una stampante predefinita (la si sceglie nelle impostazioni delle stampanti del computer)</source>
        <translation>il n&apos;y a pas d&apos;imprimante par défaut (elle se choisit dans les réglages des imprimantes de l&apos;ordinateur)</translation>
    </message>
    <message>
        <source>la stampante «%1» non accetta lavori in questo momento</source>
        <translation>l&apos;imprimante «&#xa0;%1&#xa0;» n&apos;accepte pas de travaux en ce moment</translation>
    </message>
    <message>
        <source>la stampante non accetta lavori in questo momento</source>
        <translation>l&apos;imprimante n&apos;accepte pas de travaux en ce moment</translation>
    </message>
    <message>
        <source>la stampante «%1» ha rifiutato il lavoro</source>
        <translation>l&apos;imprimante «&#xa0;%1&#xa0;» a refusé le travail</translation>
    </message>
    <message>
        <source>la stampante ha rifiutato il lavoro</source>
        <translation>l&apos;imprimante a refusé le travail</translation>
    </message>
    <message>
        <source>il lavoro di stampa sulla stampante «%1» è stato interrotto</source>
        <translation>le travail d&apos;impression sur l&apos;imprimante «&#xa0;%1&#xa0;» a été interrompu</translation>
    </message>
    <message>
        <source>il lavoro di stampa sulla stampante è stato interrotto</source>
        <translation>le travail d&apos;impression sur l&apos;imprimante a été interrompu</translation>
    </message>
    <message>
        <source>Controlla la stampante e le impostazioni delle stampanti del computer, poi riprova; il gioco continua.</source>
        <translation>Vérifie l&apos;imprimante et les réglages des imprimantes de l&apos;ordinateur, puis réessaie&#xa0;; le jeu continue.</translation>
    </message>
    <message>
        <source>Controlla la stampante e le impostazioni delle stampanti del computer prima di stampare di nuovo.</source>
        <translation>Vérifie l&apos;imprimante et les réglages des imprimantes de l&apos;ordinateur avant d&apos;imprimer de nouveau.</translation>
    </message>
    <message>
        <source>Non è stato possibile stampare la scheda: %1.<byte value="xd"/>
%2</source>
        <translation>La fiche n&apos;a pas pu être imprimée&#xa0;: %1.<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>impostato dalla scuola</source>
        <translation>réglé par l&apos;école</translation>
    </message>
    <message>
        <source>C&amp;olora il disegno</source>
        <translation>&amp;Colorier le dessin</translation>
    </message>
</context>
<context>
    <name>Form2</name>
    <message>
        <source>Il tema</source>
        <translation>Choisis un thème</translation>
    </message>
    <message>
        <source>Color Me</source>
        <translation>Colorier</translation>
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
        <translation>OK&#xa0;!</translation>
    </message>
    <message>
        <source>&amp;Chi gioca?</source>
        <translation>&amp;Qui joue ?</translation>
    </message>
</context>
<context>
    <name>Impostazioni</name>
    <message>
        <source>Impostazioni</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>Per i grandi. I nuovi valori valgono dal prossimo muro.</source>
        <translation>Pour les adultes. Les nouvelles valeurs s&apos;appliquent dès le prochain mur.</translation>
    </message>
    <message>
        <source>&amp;Livello del muro:</source>
        <translation>&amp;Niveau du mur&#xa0;:</translation>
    </message>
    <message>
        <source>Lin&amp;gua:</source>
        <translation>&amp;Langue&#xa0;:</translation>
    </message>
    <message>
        <source>Quella del desktop</source>
        <translation>Celle du bureau</translation>
    </message>
    <message>
        <source>La nuova lingua vale dal prossimo avvio del gioco.</source>
        <translation>La nouvelle langue s&apos;applique dès le prochain lancement du jeu.</translation>
    </message>
    <message>
        <source>A &amp;tutto schermo</source>
        <translation>&amp;Plein écran</translation>
    </message>
    <message>
        <source>V&amp;oce</source>
        <translation>&amp;Voix</translation>
    </message>
    <message>
        <source>S&amp;uoni</source>
        <translation>&amp;Sons</translation>
    </message>
    <message>
        <source>&amp;Stampa permessa</source>
        <translation>&amp;Impression autorisée</translation>
    </message>
    <message>
        <source>Finestre &amp;bloccate (si esce solo da qui)</source>
        <translation>Fenêtres &amp;bloquées (on ne peut sortir que d&apos;ici)</translation>
    </message>
    <message>
        <source>&amp;Esci dal gioco</source>
        <translation>&amp;Quitter le jeu</translation>
    </message>
    <message>
        <source>&amp;Annulla</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Sal&amp;va</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>1: 4 mattoni</source>
        <translation>1&#xa0;: 4 briques</translation>
    </message>
    <message>
        <source>2: 6 mattoni</source>
        <translation>2&#xa0;: 6 briques</translation>
    </message>
    <message>
        <source>3: 20 mattoni</source>
        <translation>3&#xa0;: 20 briques</translation>
    </message>
    <message>
        <source>4: 42 mattoni</source>
        <translation>4&#xa0;: 42 briques</translation>
    </message>
    <message>
        <source>5: 56 mattoni</source>
        <translation>5&#xa0;: 56 briques</translation>
    </message>
    <message>
        <source>&amp;Progressi…</source>
        <translation>P&amp;rogrès…</translation>
    </message>
    <message>
        <source>impostato dalla scuola</source>
        <translation>réglé par l&apos;école</translation>
    </message>
    <message>
        <source>Le modifiche valgono solo finché il gioco resta aperto.</source>
        <translation>Les modifications ne valent que tant que le jeu reste ouvert.</translation>
    </message>
    <message>
        <source>«%1» non è un file normale: il gioco non lo apre e non lo sostituisce.</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas un fichier ordinaire&#xa0;: le jeu ne l&apos;ouvre pas et ne le remplace pas.</translation>
    </message>
    <message>
        <source>«%1» è un collegamento che non porta a nessun file.</source>
        <translation>«&#xa0;%1&#xa0;» est un lien qui ne mène à aucun fichier.</translation>
    </message>
    <message>
        <source>«%1» è troppo grande per essere un file di impostazioni: il gioco non lo legge e non lo riscrive.</source>
        <translation>«&#xa0;%1&#xa0;» est trop grand pour être un fichier de réglages&#xa0;: le jeu ne le lit pas et ne le réécrit pas.</translation>
    </message>
    <message>
        <source>«%1» non è scritto come un file di impostazioni (riga %2): il gioco non lo legge e non lo riscrive.</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas écrit comme un fichier de réglages (ligne %2)&#xa0;: le jeu ne le lit pas et ne le réécrit pas.</translation>
    </message>
    <message>
        <source>Non c&apos;è il permesso di leggere «%1».</source>
        <translation>Il n&apos;y a pas la permission de lire «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Non c&apos;è il permesso di scrivere «%1».</source>
        <translation>Il n&apos;y a pas la permission d&apos;écrire «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>«%1» è su un disco di sola lettura.</source>
        <translation>«&#xa0;%1&#xa0;» est sur un disque en lecture seule.</translation>
    </message>
    <message>
        <source>Non c&apos;è più spazio sul disco per «%1».</source>
        <translation>Il n&apos;y a plus de place sur le disque pour «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>«%1» non si può scrivere: %2.</source>
        <translation>«&#xa0;%1&#xa0;» ne peut pas être écrit&#xa0;: %2.</translation>
    </message>
    <message>
        <source>Non è stato possibile conservare le impostazioni: valgono solo finché il gioco resta aperto.</source>
        <translation>Les réglages n&apos;ont pas pu être conservés&#xa0;: ils ne valent que tant que le jeu reste ouvert.</translation>
    </message>
    <message>
        <source>&amp;Chi gioca? I bambini scelgono il loro nome prima del tema</source>
        <translation>Qui &amp;joue ? Les enfants choisissent leur nom avant le thème</translation>
    </message>
    <message>
        <source>I nomi della classe si scrivono in «Progressi».</source>
        <translation>Les noms de la classe s’écrivent dans « Progrès ».</translation>
    </message>
</context>
<context>
    <name>Progressi</name>
    <message>
        <source>Partite al giorno</source>
        <translation>Parties par jour</translation>
    </message>
    <message>
        <source>livello %1: %2 s</source>
        <translation>niveau %1 : %2 s</translation>
    </message>
    <message>
        <source>Secondi per mattone (mediana)</source>
        <translation>Secondes par brique (médiane)</translation>
    </message>
    <message>
        <source>Progressi</source>
        <translation>Progrès</translation>
    </message>
    <message>
        <source>Cancella</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>&amp;Periodo:</source>
        <translation>&amp;Période :</translation>
    </message>
    <message>
        <source>Ultimi 7 giorni</source>
        <translation>7 derniers jours</translation>
    </message>
    <message>
        <source>Ultimi 30 giorni</source>
        <translation>30 derniers jours</translation>
    </message>
    <message>
        <source>Tutto</source>
        <translation>Tout</translation>
    </message>
    <message>
        <source>&amp;Livello degli errori:</source>
        <translation>&amp;Niveau des erreurs :</translation>
    </message>
    <message>
        <source>Errori per casella (il bersaglio mancato):</source>
        <translation>Erreurs par case (la cible manquée) :</translation>
    </message>
    <message>
        <source>Errori per casella</source>
        <translation>Erreurs par case</translation>
    </message>
    <message>
        <source>Gli errori, in parole:</source>
        <translation>Les erreurs, en mots :</translation>
    </message>
    <message>
        <source>Ca&amp;ncella i dati del periodo…</source>
        <translation>&amp;Effacer les données de la période…</translation>
    </message>
    <message>
        <source>&amp;Chiudi</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>scambia righe e colonne: %1 volte</source>
        <translation>inverse lignes et colonnes : %1 fois</translation>
    </message>
    <message>
        <source>sbaglia di una riga: %1 volte</source>
        <translation>se trompe d’une ligne : %1 fois</translation>
    </message>
    <message>
        <source>sbaglia di una colonna: %1 volte</source>
        <translation>se trompe d’une colonne : %1 fois</translation>
    </message>
    <message>
        <source>altri errori: %1 volte</source>
        <translation>autres erreurs : %1 fois</translation>
    </message>
    <message>
        <source>Lettura dei progressi…</source>
        <translation>Lecture des progrès…</translation>
    </message>
    <message>
        <source>Partite nel periodo: %1.</source>
        <translation>Parties dans la période : %1.</translation>
    </message>
    <message>
        <source>Nessuna partita registrata finora su questo computer.</source>
        <translation>Aucune partie n’a encore été enregistrée sur cet ordinateur.</translation>
    </message>
    <message>
        <source>I progressi non si possono leggere: l&apos;archivio «%1» %2.</source>
        <translation>Les progrès ne peuvent pas être lus : le fichier «&#xa0;%1&#xa0;» %2.</translation>
    </message>
    <message>
        <source>%1: nessun errore</source>
        <translation>%1 : aucune erreur</translation>
    </message>
    <message>
        <source>%1: 1 errore</source>
        <translation>%1 : 1 erreur</translation>
    </message>
    <message>
        <source>%1: %2 errori</source>
        <translation>%1 : %2 erreurs</translation>
    </message>
    <message>
        <source>Cancellare tutte le partite registrate su questo computer? Non si possono recuperare.</source>
        <translation>Effacer toutes les parties enregistrées sur cet ordinateur ? Elles ne pourront pas être récupérées.</translation>
    </message>
    <message>
        <source>Cancellare le partite del periodo «%1»? Non si possono recuperare.</source>
        <translation>Effacer les parties de la période «&#xa0;%1&#xa0;» ? Elles ne pourront pas être récupérées.</translation>
    </message>
    <message>
        <source>Le partite non sono state cancellate: l&apos;archivio dei progressi %1.</source>
        <translation>Les parties n’ont pas été effacées : le fichier des progrès %1.</translation>
    </message>
    <message>
        <source>scambia righe e colonne: una volta</source>
        <translation>inverse lignes et colonnes : une fois</translation>
    </message>
    <message>
        <source>sbaglia di una riga: una volta</source>
        <translation>se trompe d’une ligne : une fois</translation>
    </message>
    <message>
        <source>sbaglia di una colonna: una volta</source>
        <translation>se trompe d’une colonne : une fois</translation>
    </message>
    <message>
        <source>altri errori: una volta</source>
        <translation>autres erreurs : une fois</translation>
    </message>
    <message>
        <source>Partite nel periodo: %1. Le nuove partite non si possono registrare: l&apos;archivio «%2» %3.</source>
        <translation>Parties dans la période : %1. Les nouvelles parties ne peuvent pas être enregistrées : le fichier «&#xa0;%2&#xa0;» %3.</translation>
    </message>
    <message>
        <source>&amp;Bambino:</source>
        <translation>Enf&amp;ant :</translation>
    </message>
    <message>
        <source>Tutti</source>
        <translation>Tous</translation>
    </message>
    <message>
        <source>La cl&amp;asse…</source>
        <translation>La &amp;classe…</translation>
    </message>
    <message>
        <source>In &amp;diretta (ogni computer della scuola):</source>
        <translation>&amp;Direct (chaque ordinateur de l’école) :</translation>
    </message>
    <message>
        <source>In diretta</source>
        <translation>En direct</translation>
    </message>
    <message>
        <source>I progressi non si possono leggere: il server della scuola «%1» %2.</source>
        <translation>Les progrès ne peuvent pas être lus : le serveur de l’école « %1 » %2.</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>mai</source>
        <translation>jamais</translation>
    </message>
    <message>
        <source>Server della scuola: «%1». Questo computer l&apos;ha raggiunto l&apos;ultima volta: %2.</source>
        <translation>Serveur de l’école : « %1 ». Cet ordinateur l’a joint la dernière fois : %2.</translation>
    </message>
    <message>
        <source>Eventi in attesa di invio: %1.</source>
        <translation>Événements en attente d’envoi : %1.</translation>
    </message>
    <message>
        <source>Nessun evento in attesa di invio.</source>
        <translation>Aucun événement en attente d’envoi.</translation>
    </message>
    <message>
        <source>L&apos;ultimo invio non è riuscito: il server %1.</source>
        <translation>Le dernier envoi a échoué : le serveur %1.</translation>
    </message>
    <message>
        <source>La diretta è interrotta: il server %1. Si riprova da soli; gli eventi arrivati intanto saranno mostrati al ritorno.</source>
        <translation>Le direct est interrompu : le serveur %1. Il réessaie tout seul ; les événements arrivés entre-temps seront affichés à son retour.</translation>
    </message>
    <message>
        <source>%1 — %2: abbattuto %3</source>
        <translation>%1 — %2 : a abattu %3</translation>
    </message>
    <message>
        <source>%1 — %2: %3 invece di %4</source>
        <translation>%1 — %2 : %3 au lieu de %4</translation>
    </message>
    <message>
        <source>%1 ha mancato %2 per %3 volte di seguito</source>
        <translation>%1 a manqué %2 %3 fois de suite</translation>
    </message>
    <message>
        <source>Nessun bambino è bloccato ora.</source>
        <translation>Aucun enfant n’est bloqué en ce moment.</translation>
    </message>
    <message>
        <source>Da aiutare ora:</source>
        <translation>À aider maintenant :</translation>
    </message>
    <message>
        <source>Cancellare dal server tutte le partite della scuola, di ogni computer? Non si possono recuperare.</source>
        <translation>Effacer du serveur toutes les parties de l’école, de chaque ordinateur ? Elles ne pourront pas être récupérées.</translation>
    </message>
    <message>
        <source>Cancellare dal server le partite della scuola del periodo «%1», di ogni computer? Non si possono recuperare.</source>
        <translation>Effacer du serveur les parties de l’école de la période « %1 », de chaque ordinateur ? Elles ne pourront pas être récupérées.</translation>
    </message>
    <message>
        <source>L&apos;elenco dei bambini non si può leggere dal server della scuola: è mostrato quello letto l&apos;ultima volta su questo computer.</source>
        <translation>La liste des enfants ne peut pas être lue sur le serveur de l’école : celle lue la dernière fois sur cet ordinateur est affichée.</translation>
    </message>
</context>
<context>
    <name>board</name>
    <message>
        <source>WOW!</source>
        <translation>WOW&#xa0;!</translation>
    </message>
    <message>
        <source>Complimenti! Hai abbattuto il muro.<byte value="xd"/>
Ora puoi stampare il disegno o proseguire<byte value="xd"/>
con una nuova immagine.</source>
        <translation>Bravo&#xa0;! Tu as fait tomber le mur.<byte value="xd"/>
Tu peux maintenant imprimer le dessin<byte value="xd"/>
ou continuer avec une nouvelle image.</translation>
    </message>
</context>
<context>
    <name>options</name>
    <message>
        <source>%1: opzione sconosciuta «%2»; le opzioni sono in «gravicchio --help».</source>
        <translation>%1&#xa0;: option inconnue «&#xa0;%2&#xa0;»&#xa0;; les options sont dans «&#xa0;gravicchio --help&#xa0;».</translation>
    </message>
    <message>
        <source>%1: manca il valore di un&apos;opzione (per esempio «--livello 2»); le opzioni sono in «gravicchio --help».</source>
        <translation>%1&#xa0;: il manque la valeur d&apos;une option (par exemple «&#xa0;--livello 2&#xa0;»)&#xa0;; les options sont dans «&#xa0;gravicchio --help&#xa0;».</translation>
    </message>
    <message>
        <source>%1: argomento inatteso «%2»; le opzioni sono in «gravicchio --help».</source>
        <translation>%1&#xa0;: argument inattendu «&#xa0;%2&#xa0;»&#xa0;; les options sont dans «&#xa0;gravicchio --help&#xa0;».</translation>
    </message>
    <message>
        <source>%1: il livello va da 1 a 5, non «%2».</source>
        <translation>%1&#xa0;: le niveau va de 1 à 5, pas «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>%1: la lingua è una tra it, en, fr, de ed es, non «%2».</source>
        <translation>%1&#xa0;: la langue doit être it, en, fr, de ou es, pas «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>%1: con «--scheda» serve anche «--immagine N», il disegno da 1 a 10.</source>
        <translation>%1&#xa0;: «&#xa0;--scheda&#xa0;» demande aussi «&#xa0;--immagine N&#xa0;», le dessin de 1 à 10.</translation>
    </message>
    <message>
        <source>%1: «--immagine» va insieme a «--scheda FILE.pdf».</source>
        <translation>%1&#xa0;: «&#xa0;--immagine&#xa0;» va avec «&#xa0;--scheda FILE.pdf&#xa0;».</translation>
    </message>
    <message>
        <source>%1: l&apos;immagine va da 1 a 10, non «%2».</source>
        <translation>%1&#xa0;: le dessin va de 1 à 10, pas «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>%1: manca il nome del file della scheda (per esempio «--scheda scheda.pdf»).</source>
        <translation>%1&#xa0;: il manque le nom du fichier de la fiche (par exemple «&#xa0;--scheda fiche.pdf&#xa0;»).</translation>
    </message>
    <message>
        <source>è una cartella</source>
        <translation>c&apos;est un dossier</translation>
    </message>
    <message>
        <source>la cartella «%1» non c&apos;è</source>
        <translation>le dossier «&#xa0;%1&#xa0;» n&apos;existe pas</translation>
    </message>
    <message>
        <source>nella cartella «%1» non si può scrivere</source>
        <translation>impossible d&apos;écrire dans le dossier «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Il gravicchio: non si può scrivere la scheda in «%1»: %2.</source>
        <translation>Il gravicchio&#xa0;: impossible d&apos;écrire la fiche dans «&#xa0;%1&#xa0;»&#xa0;: %2.</translation>
    </message>
    <message>
        <source>%1: l&apos;opzione «%2» si scrive senza valore, non «%3»; le opzioni sono in «gravicchio --help».</source>
        <translation>%1&#xa0;: l&apos;option «&#xa0;%2&#xa0;» s&apos;écrit sans valeur, pas «&#xa0;%3&#xa0;»&#xa0;; les options sont dans «&#xa0;gravicchio --help&#xa0;».</translation>
    </message>
    <message>
        <source>non è un file normale (è una pipe, un dispositivo o un collegamento che non porta a un file)</source>
        <translation>ce n&apos;est pas un fichier ordinaire (c&apos;est un tube, un périphérique ou un lien qui ne mène à aucun fichier)</translation>
    </message>
    <message>
        <source>«%1» non è una cartella</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas un dossier</translation>
    </message>
    <message>
        <source>sul disco non c&apos;è più spazio</source>
        <translation>il n&apos;y a plus de place sur le disque</translation>
    </message>
    <message>
        <source>Il gravicchio: non si possono esportare i progressi in «%1»: %2.</source>
        <translation>Il gravicchio : impossible d’exporter les progrès dans «&#xa0;%1&#xa0;» : %2.</translation>
    </message>
    <message>
        <source>Il gravicchio: non si possono leggere i progressi da «%1»: %2.</source>
        <translation>Il gravicchio : impossible de lire les progrès dans «&#xa0;%1&#xa0;» : %2.</translation>
    </message>
    <message>
        <source>%1: manca il nome del file dei progressi (per esempio «--esporta-progressi progressi.csv»).</source>
        <translation>%1 : il manque le nom du fichier des progrès (par exemple «&#xa0;--esporta-progressi progres.csv&#xa0;»).</translation>
    </message>
    <message>
        <source>Il gravicchio: il server «%1» non è stato preparato: %2.</source>
        <translation>Il gravicchio : le serveur « %1 » n’a pas été préparé : %2.</translation>
    </message>
    <message>
        <source>Il gravicchio: il server «%1» è pronto; i ruoli sono %2 (il gioco) e %3 (l&apos;insegnante).</source>
        <translation>Il gravicchio : le serveur « %1 » est prêt ; les rôles sont %2 (le jeu) et %3 (l’enseignant).</translation>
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
        <translation>Usage&#xa0;: gravicchio [options]
        gravicchio --scheda FILE.pdf --immagine N [--livello N]
Il gravicchio&#xa0;: un dessin à colorier est caché derrière un mur de briques&#xa0;; on fait
tomber la brique dont le jeu dit la coordonnée (C4&#xa0;: ligne C, colonne 4).

Options, valables seulement pour cette fois&#xa0;:
  --livello N        le mur du niveau N&#xa0;: 1 (2 × 2 briques), 2 (3 × 2), 3 (5 × 4,
                     l&apos;habituel), 4 (7 × 6) ou 5 (8 × 7)
  --schermo-intero   le jeu en plein écran, agrandi
  --senza-stampa     les commandes «&#xa0;Imprimer l&apos;image&#xa0;» et «&#xa0;Imprimer la fiche&#xa0;»
                     désactivées
  --bloccato         les fenêtres ne se ferment pas&#xa0;: seul Ctrl+Alt+I (Réglages)
                     propose «&#xa0;Quitter&#xa0;»
  --lingua XX        la langue des fenêtres&#xa0;: it, en, fr, de ou es (d&apos;habitude, celle
                     du bureau)
  --scheda FILE.pdf --immagine N
                     écrit dans FILE.pdf (A4) la fiche du dessin N (de 1 à 10)&#xa0;: le
                     dessin sous la grille du mur et la même grille vide, à recopier
                     case par case&#xa0;; avec --livello, le mur de ce niveau.
                     N&apos;ouvre pas de fenêtre et n&apos;a pas besoin d&apos;écran.
  --progressi        ouvre «&#xa0;Progressi&#xa0;», les parties enregistrées, au lieu du jeu
  --esporta-progressi FILE.csv
                     écrit dans FILE.csv les parties enregistrées, une ligne par brique
                     ou erreur&#xa0;; aucun écran n’est nécessaire
  --prepara-archivio CONNEXION
                     prépare le serveur PostgreSQL de l’école (par exemple
                     « host=server dbname=gravicchio user=admin ») : crée ou met à jour les
                     tables et les rôles du jeu et de l’enseignant ; pas besoin d’écran
  -h, --help         cette aide
  -v, --version      la version

Les réglages permanents sont dans ~/.config/gravicchio/gravicchio.conf et, pour
tous les utilisateurs, dans /etc/xdg/gravicchio/gravicchio.conf&#xa0;; une fenêtre pour les
changer s&apos;ouvre avec Ctrl+Alt+I.
</translation>
    </message>
    <message>
        <source>%1: manca la stringa di connessione del server (per esempio «--prepara-archivio &quot;host=server dbname=gravicchio user=admin&quot;»).</source>
        <translation>%1 : la chaîne de connexion du serveur manque (par exemple « --prepara-archivio &quot;host=server dbname=gravicchio user=admin&quot; »).</translation>
    </message>
</context>
<context>
    <name>records</name>
    <message>
        <source>non è stata ancora registrata nessuna partita</source>
        <translation>aucune partie n’a encore été enregistrée</translation>
    </message>
    <message>
        <source>al suo posto c&apos;è una cartella, non un file</source>
        <translation>à sa place se trouve un dossier, pas un fichier</translation>
    </message>
    <message>
        <source>non è un archivio dei progressi del gioco, o è rovinato</source>
        <translation>n’est pas le fichier des progrès du jeu, ou il est abîmé</translation>
    </message>
    <message>
        <source>è stato scritto da una versione più recente del gioco</source>
        <translation>a été écrit par une version plus récente du jeu</translation>
    </message>
    <message>
        <source>è bloccato da un altro programma</source>
        <translation>est bloqué par un autre programme</translation>
    </message>
    <message>
        <source>non si può leggere o scrivere (permessi o disco)</source>
        <translation>ne peut être ni lu ni écrit (droits ou disque)</translation>
    </message>
    <message>
        <source>non è un file normale (è una pipe, un dispositivo o un collegamento che non porta a un file)</source>
        <translation>ce n&apos;est pas un fichier ordinaire (c&apos;est un tube, un périphérique ou un lien qui ne mène à aucun fichier)</translation>
    </message>
    <message>
        <source>si può soltanto leggere: il file, la sua cartella o il disco non si possono scrivere</source>
        <translation>ne peut qu’être lu : le fichier, son dossier ou le disque ne peuvent pas être écrits</translation>
    </message>
    <message>
        <source>è su un disco pieno</source>
        <translation>est sur un disque plein</translation>
    </message>
    <message>
        <source>non è una stringa di connessione utilizzabile (la password non va mai scritta lì)</source>
        <translation>n’est pas une chaîne de connexion utilisable (le mot de passe ne doit jamais y être écrit)</translation>
    </message>
    <message>
        <source>non risponde: il server della scuola è spento, irraggiungibile o troppo lento</source>
        <translation>ne répond pas : le serveur de l’école est éteint, injoignable ou trop lent</translation>
    </message>
    <message>
        <source>rifiuta l&apos;accesso: l&apos;utente o la password non sono giusti</source>
        <translation>refuse l’accès : l’utilisateur ou le mot de passe n’est pas le bon</translation>
    </message>
    <message>
        <source>non permette a questo utente di leggere i progressi (serve l&apos;utente dell&apos;insegnante)</source>
        <translation>ne permet pas à cet utilisateur de lire les progrès (il faut l’utilisateur de l’enseignant)</translation>
    </message>
    <message>
        <source>non è ancora preparato per il gioco (gravicchio --prepara-archivio)</source>
        <translation>n’est pas encore préparé pour le jeu (gravicchio --prepara-archivio)</translation>
    </message>
</context>
<context>
    <name>runtime</name>
    <message>
        <source>Il gravicchio: errore di esecuzione: %1</source>
        <translation>Il gravicchio&#xa0;: erreur d&apos;exécution&#xa0;: %1</translation>
    </message>
    <message>
        <source>errore sconosciuto</source>
        <translation>erreur inconnue</translation>
    </message>
    <message>
        <source>Il gravicchio: serve un desktop grafico, ma nessuno schermo è raggiungibile (né un server X né un compositor Wayland utilizzabile): avvia il gioco da una sessione grafica.</source>
        <translation>Il gravicchio&#xa0;: il faut un bureau graphique, mais aucun écran n&apos;est joignable (ni serveur X ni compositeur Wayland utilisable)&#xa0;: lance le jeu depuis une session graphique.</translation>
    </message>
    <message>
        <source>Overflow</source>
        <translation>Dépassement de capacité</translation>
    </message>
    <message>
        <source>Indice non compreso nell&apos;intervallo</source>
        <translation>Indice hors limites</translation>
    </message>
    <message>
        <source>Errore di calcolo in virgola mobile</source>
        <translation>Erreur de calcul en virgule flottante</translation>
    </message>
    <message>
        <source>Operazione non riuscita</source>
        <translation>Opération échouée</translation>
    </message>
    <message>
        <source>Errore sconosciuto</source>
        <translation>Erreur inconnue</translation>
    </message>
    <message>
        <source>Il gravicchio: con QT_SCALE_FACTOR=%1 le finestre non si possono usare: scegli un valore da 0.5 a 8, oppure togli la variabile.</source>
        <translation>Il gravicchio&#xa0;: avec QT_SCALE_FACTOR=%1 les fenêtres sont inutilisables&#xa0;: choisis une valeur de 0.5 à 8, ou retire la variable.</translation>
    </message>
    <message>
        <source>l&apos;elemento %1 non esiste</source>
        <translation>l&apos;élément %1 n&apos;existe pas</translation>
    </message>
    <message>
        <source>l&apos;elemento %1 è già caricato</source>
        <translation>l&apos;élément %1 est déjà chargé</translation>
    </message>
    <message>
        <source>la finestra non è aperta</source>
        <translation>la fenêtre n&apos;est pas ouverte</translation>
    </message>
    <message>
        <source>%1 fuori da %2..%3</source>
        <translation>%1 hors de %2..%3</translation>
    </message>
    <message>
        <source>non si può leggere l&apos;immagine %1</source>
        <translation>l&apos;image %1 ne peut pas être lue</translation>
    </message>
</context>
<context>
    <name>scheda</name>
    <message>
        <source>Copia il disegno casella per casella</source>
        <translation>Recopie le dessin case par case</translation>
    </message>
    <message>
        <source>Nome:</source>
        <translation>Nom&#xa0;:</translation>
    </message>
</context>
<context>
    <name>simboli</name>
    <message>
        <source>sole</source>
        <translation>soleil</translation>
    </message>
    <message>
        <source>luna</source>
        <translation>lune</translation>
    </message>
    <message>
        <source>stella</source>
        <translation>étoile</translation>
    </message>
    <message>
        <source>cuore</source>
        <translation>cœur</translation>
    </message>
    <message>
        <source>albero</source>
        <translation>arbre</translation>
    </message>
    <message>
        <source>fiore</source>
        <translation>fleur</translation>
    </message>
    <message>
        <source>pesce</source>
        <translation>poisson</translation>
    </message>
    <message>
        <source>gatto</source>
        <translation>chat</translation>
    </message>
    <message>
        <source>macchina</source>
        <translation>voiture</translation>
    </message>
    <message>
        <source>casa</source>
        <translation>maison</translation>
    </message>
    <message>
        <source>palla</source>
        <translation>ballon</translation>
    </message>
    <message>
        <source>mela</source>
        <translation>pomme</translation>
    </message>
    <message>
        <source>barca</source>
        <translation>bateau</translation>
    </message>
    <message>
        <source>campana</source>
        <translation>cloche</translation>
    </message>
    <message>
        <source>nuvola</source>
        <translation>nuage</translation>
    </message>
    <message>
        <source>chiave</source>
        <translation>clé</translation>
    </message>
    <message>
        <source>foglia</source>
        <translation>feuille</translation>
    </message>
    <message>
        <source>ombrello</source>
        <translation>parapluie</translation>
    </message>
    <message>
        <source>aquilone</source>
        <translation>cerf-volant</translation>
    </message>
    <message>
        <source>razzo</source>
        <translation>fusée</translation>
    </message>
</context>
</TS>
