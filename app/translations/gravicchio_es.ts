<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>ChiGioca</name>
    <message>
        <source>Chi gioca?</source>
        <translation>¿Quién juega?</translation>
    </message>
</context>
<context>
    <name>Classe</name>
    <message>
        <source>La classe</source>
        <translation>La clase</translation>
    </message>
    <message>
        <source>I bambini che scelgono il loro nome in «Chi gioca?», ciascuno con il suo simbolo. Chi è tolto dall&apos;elenco tiene le sue partite.</source>
        <translation>Los niños que eligen su nombre en «¿Quién juega?», cada uno con su símbolo. Quien se quita de la lista conserva sus partidas.</translation>
    </message>
    <message>
        <source>Bambini</source>
        <translation>Niños</translation>
    </message>
    <message>
        <source>&amp;Nome:</source>
        <translation>&amp;Nombre:</translation>
    </message>
    <message>
        <source>Si&amp;mbolo:</source>
        <translation>Sím&amp;bolo:</translation>
    </message>
    <message>
        <source>Aggiungi un &amp;bambino</source>
        <translation>Aña&amp;dir un niño</translation>
    </message>
    <message>
        <source>&amp;Togli dall&apos;elenco</source>
        <translation>&amp;Quitar de la lista</translation>
    </message>
    <message>
        <source>S&amp;u</source>
        <translation>S&amp;ubir</translation>
    </message>
    <message>
        <source>&amp;Giù</source>
        <translation>Ba&amp;jar</translation>
    </message>
    <message>
        <source>&amp;Annulla</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Salva</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>L&apos;elenco non si può leggere: l&apos;archivio dei progressi %1.</source>
        <translation>La lista no se puede leer: el archivo de los progresos %1.</translation>
    </message>
    <message>
        <source>Ogni bambino ha bisogno di un nome.</source>
        <translation>Cada niño necesita un nombre.</translation>
    </message>
    <message>
        <source>L&apos;elenco non è stato salvato: l&apos;archivio dei progressi %1.</source>
        <translation>La lista no se ha guardado: el archivo de los progresos %1.</translation>
    </message>
    <message>
        <source>Il server della scuola non risponde: è mostrato l&apos;elenco letto l&apos;ultima volta su questo computer. Si potrà cambiare quando il server risponderà.</source>
        <translation>El servidor de la escuela no responde: se muestra la lista leída la última vez en este ordenador. Se podrá cambiar cuando el servidor vuelva a responder.</translation>
    </message>
    <message>
        <source>Il server della scuola %1. È mostrato l&apos;elenco letto l&apos;ultima volta su questo computer.</source>
        <translation>El servidor de la escuela %1. Se muestra la lista leída la última vez en este ordenador.</translation>
    </message>
    <message>
        <source>L&apos;elenco non è stato salvato: il server della scuola non permette a questo utente di cambiare la classe (serve l&apos;utente dell&apos;insegnante). Le modifiche sono ancora qui.</source>
        <translation>La lista no se ha guardado: el servidor de la escuela no permite a este usuario cambiar la clase (hace falta el usuario del maestro). Los cambios siguen aquí.</translation>
    </message>
    <message>
        <source>L&apos;elenco non è stato salvato: il server della scuola non risponde. Le modifiche sono ancora qui: si possono salvare quando il server risponderà.</source>
        <translation>La lista no se ha guardado: el servidor de la escuela no responde. Los cambios siguen aquí: se podrán guardar cuando el servidor vuelva a responder.</translation>
    </message>
    <message>
        <source>L&apos;elenco non è stato salvato: il server della scuola %1. Le modifiche sono ancora qui.</source>
        <translation>La lista no se ha guardado: el servidor de la escuela %1. Los cambios siguen aquí.</translation>
    </message>
</context>
<context>
    <name>Colora</name>
    <message>
        <source>rosso</source>
        <translation>rojo</translation>
    </message>
    <message>
        <source>arancione</source>
        <translation>naranja</translation>
    </message>
    <message>
        <source>giallo</source>
        <translation>amarillo</translation>
    </message>
    <message>
        <source>verde chiaro</source>
        <translation>verde claro</translation>
    </message>
    <message>
        <source>verde</source>
        <translation>verde</translation>
    </message>
    <message>
        <source>azzurro</source>
        <translation>celeste</translation>
    </message>
    <message>
        <source>blu</source>
        <translation>azul</translation>
    </message>
    <message>
        <source>viola</source>
        <translation>morado</translation>
    </message>
    <message>
        <source>rosa</source>
        <translation>rosa</translation>
    </message>
    <message>
        <source>marrone</source>
        <translation>marrón</translation>
    </message>
    <message>
        <source>grigio</source>
        <translation>gris</translation>
    </message>
    <message>
        <source>pesca</source>
        <translation>melocotón</translation>
    </message>
    <message>
        <source>gomma</source>
        <translation>goma</translation>
    </message>
    <message>
        <source>Disegno da colorare</source>
        <translation>Dibujo para colorear</translation>
    </message>
    <message>
        <source>Colora</source>
        <translation>Colorear</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Rifai</source>
        <translation>Rehacer</translation>
    </message>
    <message>
        <source>Ricomincia</source>
        <translation>Empezar de nuevo</translation>
    </message>
    <message>
        <source>Salva nelle Immagini</source>
        <translation>Guardar en Imágenes</translation>
    </message>
    <message>
        <source>Stampa</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Annulla (Ctrl+Z)</source>
        <translation>Deshacer (Ctrl+Z)</translation>
    </message>
    <message>
        <source>Rifai (Ctrl+Y)</source>
        <translation>Rehacer (Ctrl+Y)</translation>
    </message>
    <message>
        <source>Tolgo tutti i colori da questo disegno?</source>
        <translation>¿Quito todos los colores de este dibujo?</translation>
    </message>
    <message>
        <source>Sì, ricomincia</source>
        <translation>Sí, empezar de nuevo</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Il disegno è nelle Immagini:<byte value="xd"/>
%1</source>
        <translation>El dibujo está en Imágenes:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Non è stato possibile salvare il disegno nelle Immagini (%1).</source>
        <translation>No se ha podido guardar el dibujo en Imágenes (%1).</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>&amp;Nuova immagine</source>
        <translation>&amp;Nueva imagen</translation>
    </message>
    <message>
        <source>&amp;Stampa l&apos;immagine</source>
        <translation>&amp;Imprimir la imagen</translation>
    </message>
    <message>
        <source>Stampa la s&amp;cheda</source>
        <translation>Imprimir la &amp;ficha</translation>
    </message>
    <message>
        <source>&amp;Voce: sì</source>
        <translation>&amp;Voz: sí</translation>
    </message>
    <message>
        <source>S&amp;uoni: sì</source>
        <translation>&amp;Sonidos: sí</translation>
    </message>
    <message>
        <source>&amp;Voce: no</source>
        <translation>&amp;Voz: no</translation>
    </message>
    <message>
        <source>S&amp;uoni: no</source>
        <translation>&amp;Sonidos: no</translation>
    </message>
    <message>
        <source>bersaglio</source>
        <translation>objetivo</translation>
    </message>
    <message>
        <source>mattone %1</source>
        <translation>ladrillo %1</translation>
    </message>
    <message>
        <source>riga %1</source>
        <translation>fila %1</translation>
    </message>
    <message>
        <source>colonna %1</source>
        <translation>columna %1</translation>
    </message>
    <message>
        <source>Una stampa è già in corso: aspetta che finisca, poi riprova.</source>
        <translation>Ya se está imprimiendo algo: espera a que termine y vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>Stampa</source>
        <translation>Impresión</translation>
    </message>
    <message>
        <source>la stampante «%1»</source>
        <translation>la impresora «%1»</translation>
    </message>
    <message>
        <source>la stampante</source>
        <translation>la impresora</translation>
    </message>
    <message>
        <source>annullato dalla coda di stampa</source>
        <translation>cancelado en la cola de impresión</translation>
    </message>
    <message>
        <source>annullato dalla stampante stessa</source>
        <translation>cancelado por la propia impresora</translation>
    </message>
    <message>
        <source>fermato dal servizio di stampa</source>
        <translation>detenido por el servicio de impresión</translation>
    </message>
    <message>
        <source>manca il permesso di stampare su questa stampante</source>
        <translation>falta el permiso para imprimir en esta impresora</translation>
    </message>
    <message>
        <source>Il disegno è in coda, ma %1 è in pausa: uscirà quando la stampante sarà di nuovo pronta.</source>
        <translation>El dibujo está en la cola, pero %1 está en pausa: saldrá cuando la impresora vuelva a estar lista.</translation>
    </message>
    <message>
        <source>il servizio di stampa non è raggiungibile, quindi nessuna stampante è disponibile</source>
        <translation>no se puede conectar con el servicio de impresión, así que no hay ninguna impresora disponible</translation>
    </message>
    <message>
        <source>il servizio di stampa non ha risposto in tempo</source>
        <translation>el servicio de impresión no respondió a tiempo</translation>
    </message>
    <message>
        <source>Non è stato possibile stampare il disegno: %1.<byte value="xd"/>
%2</source>
        <translation>No se pudo imprimir el dibujo: %1.<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>bersaglio %1</source>
        <translation>objetivo %1</translation>
    </message>
    <message>
        <source>Nessuna voce in questa lingua</source>
        <translation>No hay voz para este idioma</translation>
    </message>
    <message>
        <source>&amp;Voce: non disponibile</source>
        <translation>&amp;Voz: no disponible</translation>
    </message>
    <message>
        <source>S&amp;uoni: non disponibili</source>
        <translation>&amp;Sonidos: no disponibles</translation>
    </message>
    <message>
        <source>la stampante non riesce a leggere la pagina</source>
        <translation>la impresora no puede leer la página</translation>
    </message>
    <message>
        <source>La scheda è in coda, ma %1 è in pausa: uscirà quando la stampante sarà di nuovo pronta.</source>
        <translation>La ficha está en la cola, pero %1 está en pausa: saldrá cuando la impresora vuelva a estar lista.</translation>
    </message>
    <message>
        <source>non c&apos;è una stampante predefinita (la si sceglie nelle impostazioni delle stampanti del computer)</source>
        <translation>no hay una impresora predeterminada (se elige en la configuración de impresoras del ordenador)</translation>
    </message>
    <message>
        <source>la stampante «%1» non accetta lavori in questo momento</source>
        <translation>la impresora «%1» no acepta trabajos en este momento</translation>
    </message>
    <message>
        <source>la stampante non accetta lavori in questo momento</source>
        <translation>la impresora no acepta trabajos en este momento</translation>
    </message>
    <message>
        <source>la stampante «%1» ha rifiutato il lavoro</source>
        <translation>la impresora «%1» rechazó el trabajo</translation>
    </message>
    <message>
        <source>la stampante ha rifiutato il lavoro</source>
        <translation>la impresora rechazó el trabajo</translation>
    </message>
    <message>
        <source>il lavoro di stampa sulla stampante «%1» è stato interrotto</source>
        <translation>el trabajo de impresión en la impresora «%1» se interrumpió</translation>
    </message>
    <message>
        <source>il lavoro di stampa sulla stampante è stato interrotto</source>
        <translation>el trabajo de impresión en la impresora se interrumpió</translation>
    </message>
    <message>
        <source>Controlla la stampante e le impostazioni delle stampanti del computer, poi riprova; il gioco continua.</source>
        <translation>Revisa la impresora y la configuración de impresoras del ordenador, y vuelve a intentarlo; el juego continúa.</translation>
    </message>
    <message>
        <source>Controlla la stampante e le impostazioni delle stampanti del computer prima di stampare di nuovo.</source>
        <translation>Revisa la impresora y la configuración de impresoras del ordenador antes de volver a imprimir.</translation>
    </message>
    <message>
        <source>Non è stato possibile stampare la scheda: %1.<byte value="xd"/>
%2</source>
        <translation>No se pudo imprimir la ficha: %1.<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>impostato dalla scuola</source>
        <translation>fijado por la escuela</translation>
    </message>
    <message>
        <source>C&amp;olora il disegno</source>
        <translation>&amp;Colorear el dibujo</translation>
    </message>
</context>
<context>
    <name>Form2</name>
    <message>
        <source>Il tema</source>
        <translation>Elige un tema</translation>
    </message>
    <message>
        <source>Color Me</source>
        <translation>Colorear</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Álbum</translation>
    </message>
    <message>
        <source>Ambigue</source>
        <translation>Ilusiones</translation>
    </message>
    <message>
        <source>OK !</source>
        <translation>¡Listo!</translation>
    </message>
    <message>
        <source>&amp;Chi gioca?</source>
        <translation>¿&amp;Quién juega?</translation>
    </message>
</context>
<context>
    <name>Impostazioni</name>
    <message>
        <source>Impostazioni</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Per i grandi. I nuovi valori valgono dal prossimo muro.</source>
        <translation>Para los adultos. Los nuevos valores se aplican desde el próximo muro.</translation>
    </message>
    <message>
        <source>&amp;Livello del muro:</source>
        <translation>&amp;Nivel del muro:</translation>
    </message>
    <message>
        <source>Lin&amp;gua:</source>
        <translation>&amp;Idioma:</translation>
    </message>
    <message>
        <source>Quella del desktop</source>
        <translation>La del escritorio</translation>
    </message>
    <message>
        <source>La nuova lingua vale dal prossimo avvio del gioco.</source>
        <translation>El nuevo idioma se aplica desde el próximo inicio del juego.</translation>
    </message>
    <message>
        <source>A &amp;tutto schermo</source>
        <translation>&amp;Pantalla completa</translation>
    </message>
    <message>
        <source>V&amp;oce</source>
        <translation>&amp;Voz</translation>
    </message>
    <message>
        <source>S&amp;uoni</source>
        <translation>&amp;Sonidos</translation>
    </message>
    <message>
        <source>&amp;Stampa permessa</source>
        <translation>I&amp;mpresión permitida</translation>
    </message>
    <message>
        <source>Finestre &amp;bloccate (si esce solo da qui)</source>
        <translation>Ventanas &amp;bloqueadas (solo se sale desde aquí)</translation>
    </message>
    <message>
        <source>&amp;Esci dal gioco</source>
        <translation>Sa&amp;lir del juego</translation>
    </message>
    <message>
        <source>&amp;Annulla</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Sal&amp;va</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>1: 4 mattoni</source>
        <translation>1: 4 ladrillos</translation>
    </message>
    <message>
        <source>2: 6 mattoni</source>
        <translation>2: 6 ladrillos</translation>
    </message>
    <message>
        <source>3: 20 mattoni</source>
        <translation>3: 20 ladrillos</translation>
    </message>
    <message>
        <source>4: 42 mattoni</source>
        <translation>4: 42 ladrillos</translation>
    </message>
    <message>
        <source>5: 56 mattoni</source>
        <translation>5: 56 ladrillos</translation>
    </message>
    <message>
        <source>&amp;Progressi…</source>
        <translation>P&amp;rogresos…</translation>
    </message>
    <message>
        <source>impostato dalla scuola</source>
        <translation>fijado por la escuela</translation>
    </message>
    <message>
        <source>Le modifiche valgono solo finché il gioco resta aperto.</source>
        <translation>Los cambios solo se aplican mientras el juego siga abierto.</translation>
    </message>
    <message>
        <source>«%1» non è un file normale: il gioco non lo apre e non lo sostituisce.</source>
        <translation>«%1» no es un archivo normal: el juego no lo abre ni lo sustituye.</translation>
    </message>
    <message>
        <source>«%1» è un collegamento che non porta a nessun file.</source>
        <translation>«%1» es un enlace que no lleva a ningún archivo.</translation>
    </message>
    <message>
        <source>«%1» è troppo grande per essere un file di impostazioni: il gioco non lo legge e non lo riscrive.</source>
        <translation>«%1» es demasiado grande para ser un archivo de ajustes: el juego no lo lee ni lo reescribe.</translation>
    </message>
    <message>
        <source>«%1» non è scritto come un file di impostazioni (riga %2): il gioco non lo legge e non lo riscrive.</source>
        <translation>«%1» no está escrito como un archivo de ajustes (línea %2): el juego no lo lee ni lo reescribe.</translation>
    </message>
    <message>
        <source>Non c&apos;è il permesso di leggere «%1».</source>
        <translation>No hay permiso para leer «%1».</translation>
    </message>
    <message>
        <source>Non c&apos;è il permesso di scrivere «%1».</source>
        <translation>No hay permiso para escribir «%1».</translation>
    </message>
    <message>
        <source>«%1» è su un disco di sola lettura.</source>
        <translation>«%1» está en un disco de solo lectura.</translation>
    </message>
    <message>
        <source>Non c&apos;è più spazio sul disco per «%1».</source>
        <translation>No queda espacio en el disco para «%1».</translation>
    </message>
    <message>
        <source>«%1» non si può scrivere: %2.</source>
        <translation>«%1» no se puede escribir: %2.</translation>
    </message>
    <message>
        <source>Non è stato possibile conservare le impostazioni: valgono solo finché il gioco resta aperto.</source>
        <translation>No se pudieron conservar los ajustes: solo se aplican mientras el juego siga abierto.</translation>
    </message>
    <message>
        <source>&amp;Chi gioca? I bambini scelgono il loro nome prima del tema</source>
        <translation>¿&amp;Quién juega? Los niños eligen su nombre antes del tema</translation>
    </message>
    <message>
        <source>I nomi della classe si scrivono in «Progressi».</source>
        <translation>Los nombres de la clase se escriben en «Progresos».</translation>
    </message>
</context>
<context>
    <name>Progressi</name>
    <message>
        <source>Partite al giorno</source>
        <translation>Partidas por día</translation>
    </message>
    <message>
        <source>livello %1: %2 s</source>
        <translation>nivel %1: %2 s</translation>
    </message>
    <message>
        <source>Secondi per mattone (mediana)</source>
        <translation>Segundos por ladrillo (mediana)</translation>
    </message>
    <message>
        <source>Progressi</source>
        <translation>Progresos</translation>
    </message>
    <message>
        <source>Cancella</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;Periodo:</source>
        <translation>&amp;Periodo:</translation>
    </message>
    <message>
        <source>Ultimi 7 giorni</source>
        <translation>Últimos 7 días</translation>
    </message>
    <message>
        <source>Ultimi 30 giorni</source>
        <translation>Últimos 30 días</translation>
    </message>
    <message>
        <source>Tutto</source>
        <translation>Todo</translation>
    </message>
    <message>
        <source>&amp;Livello degli errori:</source>
        <translation>&amp;Nivel de los errores:</translation>
    </message>
    <message>
        <source>Errori per casella (il bersaglio mancato):</source>
        <translation>Errores por casilla (el objetivo fallado):</translation>
    </message>
    <message>
        <source>Errori per casella</source>
        <translation>Errores por casilla</translation>
    </message>
    <message>
        <source>Gli errori, in parole:</source>
        <translation>Los errores, en palabras:</translation>
    </message>
    <message>
        <source>Ca&amp;ncella i dati del periodo…</source>
        <translation>&amp;Borrar los datos del periodo…</translation>
    </message>
    <message>
        <source>&amp;Chiudi</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>scambia righe e colonne: %1 volte</source>
        <translation>intercambia filas y columnas: %1 veces</translation>
    </message>
    <message>
        <source>sbaglia di una riga: %1 volte</source>
        <translation>se equivoca de una fila: %1 veces</translation>
    </message>
    <message>
        <source>sbaglia di una colonna: %1 volte</source>
        <translation>se equivoca de una columna: %1 veces</translation>
    </message>
    <message>
        <source>altri errori: %1 volte</source>
        <translation>otros errores: %1 veces</translation>
    </message>
    <message>
        <source>Lettura dei progressi…</source>
        <translation>Leyendo los progresos…</translation>
    </message>
    <message>
        <source>Partite nel periodo: %1.</source>
        <translation>Partidas en el periodo: %1.</translation>
    </message>
    <message>
        <source>Nessuna partita registrata finora su questo computer.</source>
        <translation>Todavía no se ha registrado ninguna partida en este ordenador.</translation>
    </message>
    <message>
        <source>I progressi non si possono leggere: l&apos;archivio «%1» %2.</source>
        <translation>Los progresos no se pueden leer: el archivo «%1» %2.</translation>
    </message>
    <message>
        <source>%1: nessun errore</source>
        <translation>%1: ningún error</translation>
    </message>
    <message>
        <source>%1: 1 errore</source>
        <translation>%1: 1 error</translation>
    </message>
    <message>
        <source>%1: %2 errori</source>
        <translation>%1: %2 errores</translation>
    </message>
    <message>
        <source>Cancellare tutte le partite registrate su questo computer? Non si possono recuperare.</source>
        <translation>¿Borrar todas las partidas registradas en este ordenador? No se pueden recuperar.</translation>
    </message>
    <message>
        <source>Cancellare le partite del periodo «%1»? Non si possono recuperare.</source>
        <translation>¿Borrar las partidas del periodo «%1»? No se pueden recuperar.</translation>
    </message>
    <message>
        <source>Le partite non sono state cancellate: l&apos;archivio dei progressi %1.</source>
        <translation>Las partidas no se han borrado: el archivo de los progresos %1.</translation>
    </message>
    <message>
        <source>scambia righe e colonne: una volta</source>
        <translation>intercambia filas y columnas: una vez</translation>
    </message>
    <message>
        <source>sbaglia di una riga: una volta</source>
        <translation>se equivoca de una fila: una vez</translation>
    </message>
    <message>
        <source>sbaglia di una colonna: una volta</source>
        <translation>se equivoca de una columna: una vez</translation>
    </message>
    <message>
        <source>altri errori: una volta</source>
        <translation>otros errores: una vez</translation>
    </message>
    <message>
        <source>Partite nel periodo: %1. Le nuove partite non si possono registrare: l&apos;archivio «%2» %3.</source>
        <translation>Partidas en el periodo: %1. Las partidas nuevas no se pueden guardar: el archivo «%2» %3.</translation>
    </message>
    <message>
        <source>&amp;Bambino:</source>
        <translation>Niñ&amp;o:</translation>
    </message>
    <message>
        <source>Tutti</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>La cl&amp;asse…</source>
        <translation>La cla&amp;se…</translation>
    </message>
    <message>
        <source>In &amp;diretta (ogni computer della scuola):</source>
        <translation>En &amp;directo (cada ordenador de la escuela):</translation>
    </message>
    <message>
        <source>In diretta</source>
        <translation>En directo</translation>
    </message>
    <message>
        <source>I progressi non si possono leggere: il server della scuola «%1» %2.</source>
        <translation>Los progresos no se pueden leer: el servidor de la escuela «%1» %2.</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>mai</source>
        <translation>nunca</translation>
    </message>
    <message>
        <source>Server della scuola: «%1». Questo computer l&apos;ha raggiunto l&apos;ultima volta: %2.</source>
        <translation>Servidor de la escuela: «%1». Este ordenador lo alcanzó por última vez: %2.</translation>
    </message>
    <message>
        <source>Eventi in attesa di invio: %1.</source>
        <translation>Eventos en espera de envío: %1.</translation>
    </message>
    <message>
        <source>Nessun evento in attesa di invio.</source>
        <translation>Ningún evento en espera de envío.</translation>
    </message>
    <message>
        <source>L&apos;ultimo invio non è riuscito: il server %1.</source>
        <translation>El último envío falló: el servidor %1.</translation>
    </message>
    <message>
        <source>La diretta è interrotta: il server %1. Si riprova da soli; gli eventi arrivati intanto saranno mostrati al ritorno.</source>
        <translation>El directo está interrumpido: el servidor %1. Se vuelve a intentar solo; los eventos llegados mientras tanto se mostrarán a su regreso.</translation>
    </message>
    <message>
        <source>%1 — %2: abbattuto %3</source>
        <translation>%1 — %2: derribado %3</translation>
    </message>
    <message>
        <source>%1 — %2: %3 invece di %4</source>
        <translation>%1 — %2: %3 en lugar de %4</translation>
    </message>
    <message>
        <source>%1 ha mancato %2 per %3 volte di seguito</source>
        <translation>%1 falló %2 %3 veces seguidas</translation>
    </message>
    <message>
        <source>Nessun bambino è bloccato ora.</source>
        <translation>Ningún niño está atascado ahora.</translation>
    </message>
    <message>
        <source>Da aiutare ora:</source>
        <translation>Para ayudar ahora:</translation>
    </message>
    <message>
        <source>Cancellare dal server tutte le partite della scuola, di ogni computer? Non si possono recuperare.</source>
        <translation>¿Borrar del servidor todas las partidas de la escuela, de cada ordenador? No se pueden recuperar.</translation>
    </message>
    <message>
        <source>Cancellare dal server le partite della scuola del periodo «%1», di ogni computer? Non si possono recuperare.</source>
        <translation>¿Borrar del servidor las partidas de la escuela del periodo «%1», de cada ordenador? No se pueden recuperar.</translation>
    </message>
    <message>
        <source>L&apos;elenco dei bambini non si può leggere dal server della scuola: è mostrato quello letto l&apos;ultima volta su questo computer.</source>
        <translation>La lista de niños no se puede leer del servidor de la escuela: se muestra la leída la última vez en este ordenador.</translation>
    </message>
</context>
<context>
    <name>board</name>
    <message>
        <source>WOW!</source>
        <translation>¡GUAU!</translation>
    </message>
    <message>
        <source>Complimenti! Hai abbattuto il muro.<byte value="xd"/>
Ora puoi stampare il disegno o proseguire<byte value="xd"/>
con una nuova immagine.</source>
        <translation>¡Muy bien! Has derribado el muro.<byte value="xd"/>
Ahora puedes imprimir el dibujo o seguir<byte value="xd"/>
con una imagen nueva.</translation>
    </message>
</context>
<context>
    <name>options</name>
    <message>
        <source>%1: opzione sconosciuta «%2»; le opzioni sono in «gravicchio --help».</source>
        <translation>%1: opción desconocida «%2»; las opciones están en «gravicchio --help».</translation>
    </message>
    <message>
        <source>%1: manca il valore di un&apos;opzione (per esempio «--livello 2»); le opzioni sono in «gravicchio --help».</source>
        <translation>%1: falta el valor de una opción (por ejemplo «--livello 2»); las opciones están en «gravicchio --help».</translation>
    </message>
    <message>
        <source>%1: argomento inatteso «%2»; le opzioni sono in «gravicchio --help».</source>
        <translation>%1: argumento inesperado «%2»; las opciones están en «gravicchio --help».</translation>
    </message>
    <message>
        <source>%1: il livello va da 1 a 5, non «%2».</source>
        <translation>%1: el nivel va de 1 a 5, no «%2».</translation>
    </message>
    <message>
        <source>%1: la lingua è una tra it, en, fr, de ed es, non «%2».</source>
        <translation>%1: el idioma debe ser it, en, fr, de o es, no «%2».</translation>
    </message>
    <message>
        <source>%1: con «--scheda» serve anche «--immagine N», il disegno da 1 a 10.</source>
        <translation>%1: «--scheda» también necesita «--immagine N», el dibujo del 1 al 10.</translation>
    </message>
    <message>
        <source>%1: «--immagine» va insieme a «--scheda FILE.pdf».</source>
        <translation>%1: «--immagine» va junto con «--scheda FILE.pdf».</translation>
    </message>
    <message>
        <source>%1: l&apos;immagine va da 1 a 10, non «%2».</source>
        <translation>%1: el dibujo va del 1 al 10, no «%2».</translation>
    </message>
    <message>
        <source>%1: manca il nome del file della scheda (per esempio «--scheda scheda.pdf»).</source>
        <translation>%1: falta el nombre del archivo de la ficha (por ejemplo «--scheda ficha.pdf»).</translation>
    </message>
    <message>
        <source>è una cartella</source>
        <translation>es una carpeta</translation>
    </message>
    <message>
        <source>la cartella «%1» non c&apos;è</source>
        <translation>la carpeta «%1» no existe</translation>
    </message>
    <message>
        <source>nella cartella «%1» non si può scrivere</source>
        <translation>no se puede escribir en la carpeta «%1»</translation>
    </message>
    <message>
        <source>Il gravicchio: non si può scrivere la scheda in «%1»: %2.</source>
        <translation>Il gravicchio: no se puede escribir la ficha en «%1»: %2.</translation>
    </message>
    <message>
        <source>%1: l&apos;opzione «%2» si scrive senza valore, non «%3»; le opzioni sono in «gravicchio --help».</source>
        <translation>%1: la opción «%2» se escribe sin valor, no «%3»; las opciones están en «gravicchio --help».</translation>
    </message>
    <message>
        <source>non è un file normale (è una pipe, un dispositivo o un collegamento che non porta a un file)</source>
        <translation>no es un archivo normal (es una tubería, un dispositivo o un enlace que no lleva a ningún archivo)</translation>
    </message>
    <message>
        <source>«%1» non è una cartella</source>
        <translation>«%1» no es una carpeta</translation>
    </message>
    <message>
        <source>sul disco non c&apos;è più spazio</source>
        <translation>no queda espacio en el disco</translation>
    </message>
    <message>
        <source>Il gravicchio: non si possono esportare i progressi in «%1»: %2.</source>
        <translation>Il gravicchio: no se pueden exportar los progresos a «%1»: %2.</translation>
    </message>
    <message>
        <source>Il gravicchio: non si possono leggere i progressi da «%1»: %2.</source>
        <translation>Il gravicchio: no se pueden leer los progresos de «%1»: %2.</translation>
    </message>
    <message>
        <source>%1: manca il nome del file dei progressi (per esempio «--esporta-progressi progressi.csv»).</source>
        <translation>%1: falta el nombre del archivo de los progresos (por ejemplo «--esporta-progressi progresos.csv»).</translation>
    </message>
    <message>
        <source>Il gravicchio: il server «%1» non è stato preparato: %2.</source>
        <translation>Il gravicchio: el servidor «%1» no se ha preparado: %2.</translation>
    </message>
    <message>
        <source>Il gravicchio: il server «%1» è pronto; i ruoli sono %2 (il gioco) e %3 (l&apos;insegnante).</source>
        <translation>Il gravicchio: el servidor «%1» está listo; los roles son %2 (el juego) y %3 (el maestro).</translation>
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
        <translation>Uso: gravicchio [opciones]
     gravicchio --scheda FILE.pdf --immagine N [--livello N]
Il gravicchio: un dibujo para colorear se esconde detrás de un muro de ladrillos; se
derriba el ladrillo cuya coordenada dice el juego (C4: fila C, columna 4).

Opciones, solo para esta vez:
  --livello N        el muro del nivel N: 1 (2 × 2 ladrillos), 2 (3 × 2), 3 (5 × 4, el
                     de siempre), 4 (7 × 6) o 5 (8 × 7)
  --schermo-intero   el juego a pantalla completa, ampliado
  --senza-stampa     las órdenes «Imprimir la imagen» e «Imprimir la ficha» desactivadas
  --bloccato         las ventanas no se cierran: solo Ctrl+Alt+I (Ajustes) ofrece
                     «Salir del juego»
  --lingua XX        el idioma de las ventanas: it, en, fr, de o es (normalmente, el
                     del escritorio)
  --scheda FILE.pdf --immagine N
                     escribe en FILE.pdf (A4) la ficha del dibujo N (del 1 al 10): el
                     dibujo bajo la cuadrícula del muro y la misma cuadrícula vacía,
                     para copiar casilla por casilla; con --livello, el muro de ese
                     nivel. No abre ventanas y no necesita pantalla.
  --progressi        abre «Progressi», las partidas registradas, en lugar del juego
  --esporta-progressi FILE.csv
                     escribe en FILE.csv las partidas registradas, una línea por
                     ladrillo o error; no hace falta pantalla
  --prepara-archivio CONEXIÓN
                     prepara el servidor PostgreSQL de la escuela (por ejemplo
                     «host=server dbname=gravicchio user=admin»): crea o actualiza las
                     tablas y los roles del juego y del maestro; no hace falta pantalla
  -h, --help         esta ayuda
  -v, --version      la versión

Los ajustes permanentes están en ~/.config/gravicchio/gravicchio.conf y, para todos
los usuarios, en /etc/xdg/gravicchio/gravicchio.conf; una ventana para cambiarlos se
abre con Ctrl+Alt+I.
</translation>
    </message>
    <message>
        <source>%1: manca la stringa di connessione del server (per esempio «--prepara-archivio &quot;host=server dbname=gravicchio user=admin&quot;»).</source>
        <translation>%1: falta la cadena de conexión del servidor (por ejemplo «--prepara-archivio &quot;host=server dbname=gravicchio user=admin&quot;»).</translation>
    </message>
</context>
<context>
    <name>records</name>
    <message>
        <source>non è stata ancora registrata nessuna partita</source>
        <translation>todavía no se ha registrado ninguna partida</translation>
    </message>
    <message>
        <source>al suo posto c&apos;è una cartella, non un file</source>
        <translation>en su lugar hay una carpeta, no un archivo</translation>
    </message>
    <message>
        <source>non è un archivio dei progressi del gioco, o è rovinato</source>
        <translation>no es el archivo de progresos del juego, o está dañado</translation>
    </message>
    <message>
        <source>è stato scritto da una versione più recente del gioco</source>
        <translation>fue escrito por una versión más reciente del juego</translation>
    </message>
    <message>
        <source>è bloccato da un altro programma</source>
        <translation>está bloqueado por otro programa</translation>
    </message>
    <message>
        <source>non si può leggere o scrivere (permessi o disco)</source>
        <translation>no se puede leer ni escribir (permisos o disco)</translation>
    </message>
    <message>
        <source>non è un file normale (è una pipe, un dispositivo o un collegamento che non porta a un file)</source>
        <translation>no es un archivo normal (es una tubería, un dispositivo o un enlace que no lleva a ningún archivo)</translation>
    </message>
    <message>
        <source>si può soltanto leggere: il file, la sua cartella o il disco non si possono scrivere</source>
        <translation>solo se puede leer: no se puede escribir en el archivo, su carpeta o el disco</translation>
    </message>
    <message>
        <source>è su un disco pieno</source>
        <translation>está en un disco lleno</translation>
    </message>
    <message>
        <source>non è una stringa di connessione utilizzabile (la password non va mai scritta lì)</source>
        <translation>no es una cadena de conexión utilizable (la contraseña nunca debe escribirse ahí)</translation>
    </message>
    <message>
        <source>non risponde: il server della scuola è spento, irraggiungibile o troppo lento</source>
        <translation>no responde: el servidor de la escuela está apagado, inaccesible o es demasiado lento</translation>
    </message>
    <message>
        <source>rifiuta l&apos;accesso: l&apos;utente o la password non sono giusti</source>
        <translation>rechaza el acceso: el usuario o la contraseña no son correctos</translation>
    </message>
    <message>
        <source>non permette a questo utente di leggere i progressi (serve l&apos;utente dell&apos;insegnante)</source>
        <translation>no permite a este usuario leer los progresos (hace falta el usuario del maestro)</translation>
    </message>
    <message>
        <source>non è ancora preparato per il gioco (gravicchio --prepara-archivio)</source>
        <translation>aún no está preparado para el juego (gravicchio --prepara-archivio)</translation>
    </message>
</context>
<context>
    <name>runtime</name>
    <message>
        <source>Il gravicchio: errore di esecuzione: %1</source>
        <translation>Il gravicchio: error de ejecución: %1</translation>
    </message>
    <message>
        <source>errore sconosciuto</source>
        <translation>error desconocido</translation>
    </message>
    <message>
        <source>Il gravicchio: serve un desktop grafico, ma nessuno schermo è raggiungibile (né un server X né un compositor Wayland utilizzabile): avvia il gioco da una sessione grafica.</source>
        <translation>Il gravicchio: hace falta un escritorio gráfico, pero no se puede acceder a ninguna pantalla (ni un servidor X ni un compositor Wayland utilizable): inicia el juego desde una sesión gráfica.</translation>
    </message>
    <message>
        <source>Overflow</source>
        <translation>Desbordamiento</translation>
    </message>
    <message>
        <source>Indice non compreso nell&apos;intervallo</source>
        <translation>Subíndice fuera del intervalo</translation>
    </message>
    <message>
        <source>Errore di calcolo in virgola mobile</source>
        <translation>Error de cálculo de coma flotante</translation>
    </message>
    <message>
        <source>Operazione non riuscita</source>
        <translation>Operación fallida</translation>
    </message>
    <message>
        <source>Errore sconosciuto</source>
        <translation>Error desconocido</translation>
    </message>
    <message>
        <source>Il gravicchio: con QT_SCALE_FACTOR=%1 le finestre non si possono usare: scegli un valore da 0.5 a 8, oppure togli la variabile.</source>
        <translation>Il gravicchio: con QT_SCALE_FACTOR=%1 las ventanas no se pueden usar: elige un valor de 0.5 a 8, o quita la variable.</translation>
    </message>
    <message>
        <source>l&apos;elemento %1 non esiste</source>
        <translation>el elemento %1 no existe</translation>
    </message>
    <message>
        <source>l&apos;elemento %1 è già caricato</source>
        <translation>el elemento %1 ya está cargado</translation>
    </message>
    <message>
        <source>la finestra non è aperta</source>
        <translation>la ventana no está abierta</translation>
    </message>
    <message>
        <source>%1 fuori da %2..%3</source>
        <translation>%1 fuera de %2..%3</translation>
    </message>
    <message>
        <source>non si può leggere l&apos;immagine %1</source>
        <translation>no se puede leer la imagen %1</translation>
    </message>
</context>
<context>
    <name>scheda</name>
    <message>
        <source>Copia il disegno casella per casella</source>
        <translation>Copia el dibujo casilla por casilla</translation>
    </message>
    <message>
        <source>Nome:</source>
        <translation>Nombre:</translation>
    </message>
</context>
<context>
    <name>simboli</name>
    <message>
        <source>sole</source>
        <translation>sol</translation>
    </message>
    <message>
        <source>luna</source>
        <translation>luna</translation>
    </message>
    <message>
        <source>stella</source>
        <translation>estrella</translation>
    </message>
    <message>
        <source>cuore</source>
        <translation>corazón</translation>
    </message>
    <message>
        <source>albero</source>
        <translation>árbol</translation>
    </message>
    <message>
        <source>fiore</source>
        <translation>flor</translation>
    </message>
    <message>
        <source>pesce</source>
        <translation>pez</translation>
    </message>
    <message>
        <source>gatto</source>
        <translation>gato</translation>
    </message>
    <message>
        <source>macchina</source>
        <translation>coche</translation>
    </message>
    <message>
        <source>casa</source>
        <translation>casa</translation>
    </message>
    <message>
        <source>palla</source>
        <translation>pelota</translation>
    </message>
    <message>
        <source>mela</source>
        <translation>manzana</translation>
    </message>
    <message>
        <source>barca</source>
        <translation>barco</translation>
    </message>
    <message>
        <source>campana</source>
        <translation>campana</translation>
    </message>
    <message>
        <source>nuvola</source>
        <translation>nube</translation>
    </message>
    <message>
        <source>chiave</source>
        <translation>llave</translation>
    </message>
    <message>
        <source>foglia</source>
        <translation>hoja</translation>
    </message>
    <message>
        <source>ombrello</source>
        <translation>paraguas</translation>
    </message>
    <message>
        <source>aquilone</source>
        <translation>cometa</translation>
    </message>
    <message>
        <source>razzo</source>
        <translation>cohete</translation>
    </message>
</context>
</TS>
