#!/usr/bin/env python3
"""Writes the four other interface languages' string tables beside the English one.

resources/Orvelle/Strings/English.iqs ('STRS') is the master: every id it holds is written to Deutsch.iqs
('STR2'), Francais.iqs ('STR4'), Espanol.iqs ('STR1') and Italiano.iqs ('STR3'), all five (the master too)
in the form the program writes a table back: ids in ascending order, an id of letters alone and a text
of one plain word without quotes, other ids quoted or, when not printable, as their number. A text
of the tables below is translated (an id of FITTED by its own words, where its control needs a shorter
one); any other keeps its English words (effect and file-format names), so every table holds every id
the program uses. The tables are Latin-1: a word outside it stops the script. The language names stay
as each language names itself. Deterministic: the same master gives the same tables.

The four tables say in their first line that the script wrote them (scripts/generated.py): a table changed
by hand since is not replaced, and the run fails, unless --force is given; --check writes nothing and fails
when a table (or the master's order) is not what the script gives.

    python3 scripts/make_strings.py [repository root] [--check | --force]
"""
import os
import re
import sys

sys.dont_write_bytecode = True  # no compiled copy of the module below left in the checkout
import generated  # noqa: E402

SCRIPT = "scripts/make_strings.py"
ARGS = [a for a in sys.argv[1:] if not a.startswith("--")]
ROOT = ARGS[0] if ARGS else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
FOLDER = os.path.join(ROOT, "resources", "Orvelle", "Strings")

# Columns: German, French, Spanish, Italian.
WORDS = {
    "File": ("Datei", "Fichier", "Archivo", "File"),
    "Edit": ("Bearbeiten", "\u00c9dition", "Editar", "Modifica"),
    "Window": ("Fenster", "Fen\u00eatre", "Ventana", "Finestra"),
    "Help": ("Hilfe", "Aide", "Ayuda", "Aiuto"),
    "Special": ("Spezial", "Sp\u00e9cial", "Especial", "Speciali"),
    "Effects": ("Effekte", "Effets", "Efectos", "Effetti"),
    "New...": ("Neu...", "Nouveau...", "Nuevo...", "Nuovo..."),
    "Open...": ("\u00d6ffnen...", "Ouvrir...", "Abrir...", "Apri..."),
    "Open Document...": ("Dokument \u00f6ffnen...", "Ouvrir un document...", "Abrir documento...",
                         "Apri documento..."),
    "Save": ("Speichern", "Enregistrer", "Guardar", "Salva"),
    "Save As...": ("Speichern unter...", "Enregistrer sous...", "Guardar como...", "Salva con nome..."),
    "Save a Copy As...": ("Kopie speichern unter...", "Enregistrer une copie sous...", "Guardar una copia como...",
                          "Salva una copia con nome..."),
    "Save As Layer...": ("Als Ebene speichern...", "Enregistrer comme calque...", "Guardar como capa...",
                         "Salva come livello..."),
    "Save As Layer": ("Als Ebene speichern", "Enregistrer comme calque", "Guardar como capa", "Salva come livello"),
    "Export...": ("Exportieren...", "Exporter...", "Exportar...", "Esporta..."),
    "Preferences...": ("Einstellungen...", "Pr\u00e9f\u00e9rences...", "Preferencias...", "Preferenze..."),
    "Language...": ("Sprache...", "Langue...", "Idioma...", "Lingua..."),
    "Preferences": ("Einstellungen", "Pr\u00e9f\u00e9rences", "Preferencias", "Preferenze"),
    "Quit": ("Beenden", "Quitter", "Salir", "Esci"),
    "Undo": ("R\u00fcckg\u00e4ngig", "Annuler", "Deshacer", "Annulla"),
    "Redo": ("Wiederholen", "R\u00e9tablir", "Rehacer", "Ripeti"),
    "Cut": ("Ausschneiden", "Couper", "Cortar", "Taglia"),
    "Copy": ("Kopieren", "Copier", "Copiar", "Copia"),
    "Paste": ("Einf\u00fcgen", "Coller", "Pegar", "Incolla"),
    "Document Size...": ("Dokumentgr\u00f6\u00dfe...", "Taille du document...", "Tama\u00f1o del documento...",
                         "Dimensione documento..."),
    "Document Size": ("Dokumentgr\u00f6\u00dfe", "Taille du document", "Tama\u00f1o del documento",
                      "Dimensione documento"),
    "Canvas Size...": ("Arbeitsfl\u00e4che...", "Taille de la zone de travail...", "Tama\u00f1o del lienzo...",
                       "Dimensione quadro..."),
    "Canvas Size": ("Arbeitsfl\u00e4che", "Taille de la zone de travail", "Tama\u00f1o del lienzo",
                    "Dimensione quadro"),
    "Document Info": ("Dokumentinfo", "Infos sur le document", "Informaci\u00f3n del documento",
                      "Informazioni documento"),
    "New Document": ("Neues Dokument", "Nouveau document", "Nuevo documento", "Nuovo documento"),
    "Layers": ("Ebenen", "Calques", "Capas", "Livelli"),
    "Layer": ("Ebene", "Calque", "Capa", "Livello"),
    "Tools": ("Werkzeuge", "Outils", "Herramientas", "Strumenti"),
    "Orvelle Help": ("Orvelle-Hilfe", "Aide d'Orvelle", "Ayuda de Orvelle", "Guida di Orvelle"),
    "About Orvelle": ("\u00dcber Orvelle", "\u00c0 propos d'Orvelle", "Acerca de Orvelle", "Informazioni su Orvelle"),
    "OK": ("OK", "OK", "Aceptar", "OK"),
    "Cancel": ("Abbrechen", "Annuler", "Cancelar", "Annulla"),
    "Do not ask again": ("Nicht mehr fragen", "Ne plus demander", "No preguntar m\u00e1s", "Non chiedere pi\u00f9"),
    "Rename layer": ("Ebene umbenennen", "Renommer le calque", "Cambiar el nombre de la capa", "Rinomina livello"),
    "New layer": ("Neue Ebene", "Nouveau calque", "Nueva capa", "Nuovo livello"),
    "Mask": ("Maske", "Masque", "M\u00e1scara", "Maschera"),
    "Picture": ("Bild", "Image", "Imagen", "Immagine"),
    "Colour": ("Farbe", "Couleur", "Color", "Colore"),
    "Opacity": ("Deckkraft", "Opacit\u00e9", "Opacidad", "Opacit\u00e0"),
    "Presets": ("Vorgaben", "Pr\u00e9r\u00e9glages", "Ajustes", "Preset"),
    "Zoom": ("Zoom", "Zoom", "Zoom", "Zoom"),
    "Load": ("Laden", "Charger", "Cargar", "Carica"),
    "Rendering": ("Berechnen", "Rendu", "Procesado", "Elaborazione"),
    "Render by hand": ("Von Hand berechnen", "Rendu \u00e0 la main", "Procesar a mano", "Elabora a mano"),
    "Render after a delay": ("Nach einer Pause berechnen", "Rendu apr\u00e8s un d\u00e9lai",
                             "Procesar tras una pausa", "Elabora dopo una pausa"),
    "At once": ("Sofort", "Imm\u00e9diat", "En el acto", "Subito"),
    "1 second": ("1 Sekunde", "1 seconde", "1 segundo", "1 secondo"),
    "2 seconds": ("2 Sekunden", "2 secondes", "2 segundos", "2 secondi"),
    "4 seconds": ("4 Sekunden", "4 secondes", "4 segundos", "4 secondi"),
    "6 seconds": ("6 Sekunden", "6 secondes", "6 segundos", "6 secondi"),
    "8 seconds": ("8 Sekunden", "8 secondes", "8 segundos", "8 secondi"),
    "Preview": ("Vorschau", "Aper\u00e7u", "Vista previa", "Anteprima"),
    "Preview on a reduced copy": ("Vorschau auf einer verkleinerten Kopie", "Aper\u00e7u sur une copie r\u00e9duite",
                                  "Vista previa en una copia reducida", "Anteprima su una copia ridotta"),
    "Window size": ("Fenstergr\u00f6\u00dfe", "Taille de la fen\u00eatre", "Tama\u00f1o de la ventana",
                    "Dimensione finestra"),
    "General": ("Allgemein", "G\u00e9n\u00e9ral", "General", "Generale"),
    "Show tooltips": ("Hinweise zeigen", "Afficher les infobulles", "Mostrar sugerencias", "Mostra i suggerimenti"),
    "Show warnings": ("Warnungen zeigen", "Afficher les avertissements", "Mostrar avisos", "Mostra gli avvisi"),
    "Information bar": ("Informationsleiste", "Barre d'informations", "Barra de informaci\u00f3n",
                        "Barra informazioni"),
    "Show the file name": ("Dateinamen zeigen", "Afficher le nom du fichier", "Mostrar el nombre del archivo",
                           "Mostra il nome del file"),
    "Show the picture information": ("Bildinformationen zeigen", "Afficher les infos de l'image",
                                     "Mostrar la informaci\u00f3n de la imagen", "Mostra le informazioni immagine"),
    "Inches": ("Zoll", "Pouces", "Pulgadas", "Pollici"),
    "Pixels": ("Pixel", "Pixels", "P\u00edxeles", "Pixel"),
    "Interface colour": ("Oberfl\u00e4chenfarbe", "Couleur de l'interface", "Color de la interfaz",
                         "Colore dell'interfaccia"),
    "Panel texture": ("Fl\u00e4chenmuster", "Texture des panneaux", "Textura de los paneles", "Trama dei pannelli"),
    "Slate skin": ("Schieferoberfl\u00e4che", "Th\u00e8me ardoise", "Tema pizarra", "Tema ardesia"),
    "More colours...": ("Weitere Farben...", "Autres couleurs...", "M\u00e1s colores...", "Altri colori..."),
    "About...": ("\u00dcber...", "\u00c0 propos...", "Acerca de...", "Informazioni..."),
    "Thanks...": ("Dank...", "Remerciements...", "Agradecimientos...", "Ringraziamenti..."),
    "Thanks": ("Dank", "Remerciements", "Agradecimientos", "Ringraziamenti"),
    "Click a colour to tint the interface.": ("Eine Farbe t\u00f6nt die Oberfl\u00e4che.",
                                              "Cliquez sur une couleur pour teinter l'interface.",
                                              "Haga clic en un color para te\u00f1ir la interfaz.",
                                              "Fate clic su un colore per tingere l'interfaccia."),
    "Enter text": ("Text eingeben", "Saisir le texte", "Escriba el texto", "Inserite il testo"),
    "Choose your language": ("W\u00e4hlen Sie Ihre Sprache", "Choisissez votre langue", "Elija su idioma",
                             "Scegliete la lingua"),
    "The picture could not be opened.": ("Das Bild konnte nicht ge\u00f6ffnet werden.",
                                         "L'image n'a pas pu \u00eatre ouverte.",
                                         "No se pudo abrir la imagen.", "Impossibile aprire l'immagine."),
    "The document could not be saved: ": ("Das Dokument konnte nicht gespeichert werden: ",
                                          "Le document n'a pas pu \u00eatre enregistr\u00e9 : ",
                                          "No se pudo guardar el documento: ",
                                          "Impossibile salvare il documento: "),
    "The picture is damaged or cannot be read, and was not opened: ": (
        "Das Bild ist besch\u00e4digt oder nicht lesbar und wurde nicht ge\u00f6ffnet: ",
        "L'image est endommag\u00e9e ou illisible et n'a pas \u00e9t\u00e9 ouverte : ",
        "La imagen est\u00e1 da\u00f1ada o no se puede leer, y no se abri\u00f3: ",
        "L'immagine \u00e8 danneggiata o illeggibile e non \u00e8 stata aperta: "),
    "The preferences file could not be read, and the program starts on its shipped settings: ": (
        "Die Einstellungsdatei ist nicht lesbar, und das Programm startet mit den mitgelieferten "
        "Einstellungen: ",
        "Le fichier des pr\u00e9f\u00e9rences est illisible, et le programme d\u00e9marre avec ses "
        "r\u00e9glages d'origine : ",
        "El archivo de preferencias no se puede leer, y el programa arranca con los ajustes de "
        "f\u00e1brica: ",
        "Il file delle preferenze non \u00e8 leggibile, e il programma si avvia con le impostazioni "
        "originali: "),
    "The damaged file is kept as: ": (
        "Die besch\u00e4digte Datei bleibt erhalten als: ", "Le fichier endommag\u00e9 est conserv\u00e9 sous : ",
        "El archivo da\u00f1ado se conserva como: ", "Il file danneggiato \u00e8 conservato come: "),
    "The document is damaged or cannot be read, and was not opened: ": (
        "Das Dokument ist besch\u00e4digt oder nicht lesbar und wurde nicht ge\u00f6ffnet: ",
        "Le document est endommag\u00e9 ou illisible et n'a pas \u00e9t\u00e9 ouvert : ",
        "El documento est\u00e1 da\u00f1ado o no se puede leer, y no se abri\u00f3: ",
        "Il documento \u00e8 danneggiato o illeggibile e non \u00e8 stato aperto: "),
    "Save the changes to ": ("\u00c4nderungen speichern in ", "Enregistrer les modifications de ",
                             "Guardar los cambios en ", "Salvare le modifiche a "),
    "Keep transparency": ("Transparenz behalten", "Garder la transparence", "Conservar la transparencia",
                          "Mantieni la trasparenza"),
    "Save as JPEG": ("Als JPEG speichern", "Enregistrer en JPEG", "Guardar como JPEG", "Salva come JPEG"),
    "Save as PNG": ("Als PNG speichern", "Enregistrer en PNG", "Guardar como PNG", "Salva come PNG"),
    "Save as TIFF": ("Als TIFF speichern", "Enregistrer en TIFF", "Guardar como TIFF", "Salva come TIFF"),
    "Save as GIF": ("Als GIF speichern", "Enregistrer en GIF", "Guardar como GIF", "Salva come GIF"),
    "The picture is written at its full size.": ("Das Bild wird in voller Gr\u00f6\u00dfe geschrieben.",
                                                 "L'image est \u00e9crite en taille r\u00e9elle.",
                                                 "La imagen se escribe a su tama\u00f1o completo.",
                                                 "L'immagine viene scritta a grandezza piena."),
    "Effects not installed": ("Effekte nicht installiert", "Effets non install\u00e9s", "Efectos no instalados",
                              "Effetti non installati"),
    "Load Layer Preset...": ("Ebenenvorgabe laden...", "Charger un pr\u00e9r\u00e9glage de calques...",
                             "Cargar ajuste de capas...", "Carica preimpostazione di livelli..."),
    "Add Layer Preset...": ("Ebenenvorgabe hinzuf\u00fcgen...", "Ajouter un pr\u00e9r\u00e9glage de calques...",
                            "A\u00f1adir ajuste de capas...", "Aggiungi preimpostazione di livelli..."),
    "Save Layer Preset...": ("Ebenenvorgabe speichern...", "Enregistrer un pr\u00e9r\u00e9glage de calques...",
                             "Guardar ajuste de capas...", "Salva preimpostazione di livelli..."),
    "Open as Layer Group...": ("Als Ebenengruppe \u00f6ffnen...", "Ouvrir comme groupe de calques...",
                               "Abrir como grupo de capas...", "Apri come gruppo di livelli..."),
    "Open Mask...": ("Maske \u00f6ffnen...", "Ouvrir un masque...", "Abrir m\u00e1scara...", "Apri maschera..."),
    "Save Brush...": ("Pinsel speichern...", "Enregistrer la brosse...", "Guardar pincel...", "Salva pennello..."),
    "Show Original": ("Original zeigen", "Afficher l'original", "Mostrar original", "Mostra originale"),
    "Show Effects": ("Effekte zeigen", "Afficher les effets", "Mostrar efectos", "Mostra effetti"),
    "Add": ("Neu", "Ajout", "A\u00f1adir", "Nuovo"),
    "Corner": ("Ecke", "Coin", "Esquina", "Angolo"),
    "Delete": ("L\u00f6schen", "Suppr.", "Borrar", "Elimina"),
    "Erase": ("Radieren", "Gomme", "Borrar", "Gomma"),
    "Fades": ("Verlauf", "Fondus", "Fundidos", "Sfuma"),
    "Free": ("Frei", "Libre", "Libre", "Libero"),
    "Paint": ("Malen", "Peindre", "Pintar", "Dipingi"),
    "Pan": ("Hand", "Main", "Mano", "Mano"),
    "Pen": ("Stift", "Plume", "Pluma", "Penna"),
    "Protect": ("Schutz", "Prot\u00e9ger", "Proteger", "Proteggi"),
    "Remove": ("Entfernen", "Retirer", "Quitar", "Togli"),
    "Select": ("Auswahl", "S\u00e9lection", "Selecci\u00f3n", "Selezione"),
    "Shape": ("Form", "Forme", "Forma", "Forma"),
    "Splatter": ("Spritzer", "\u00c9claboussure", "Salpicar", "Schizzi"),
    "Vector": ("Vektoren", "Vecteurs", "Vectores", "Vettori"),
    "Remove presets...": ("Vorgaben entfernen...", "Supprimer les pr\u00e9r\u00e9glages...", "Quitar ajustes...",
                          "Rimuovi preimpostazioni..."),
    "Manage presets...": ("Vorgaben verwalten...", "G\u00e9rer les pr\u00e9r\u00e9glages...", "Gestionar ajustes...",
                          "Gestisci preset..."),
    "Orvelle Effects": ("Orvelle-Effekte", "Effets Orvelle", "Efectos de Orvelle", "Effetti Orvelle"),
    "A newer version of Orvelle is available. Download it now?": (
        "Eine neuere Version von Orvelle ist verf\u00fcgbar. Jetzt herunterladen?",
        "Une nouvelle version d'Orvelle est disponible. La t\u00e9l\u00e9charger maintenant ?",
        "Hay una versi\u00f3n nueva de Orvelle. \u00bfDescargarla ahora?",
        "\u00c8 disponibile una nuova versione di Orvelle. Scaricarla ora?"),
    "Orvelle Update": ("Orvelle-Aktualisierung", "Mise \u00e0 jour d'Orvelle", "Actualizaci\u00f3n de Orvelle",
                       "Aggiornamento di Orvelle"),
    "An update is still downloading. Wait until it has finished?": (
        "Eine Aktualisierung wird noch geladen. Warten, bis sie fertig ist?",
        "Une mise \u00e0 jour est en cours de t\u00e9l\u00e9chargement. Attendre la fin ?",
        "Todav\u00eda se est\u00e1 descargando una actualizaci\u00f3n. \u00bfEsperar a que termine?",
        "Un aggiornamento \u00e8 ancora in download. Attendere la fine?"),
    "Update Download": ("Download der Aktualisierung", "T\u00e9l\u00e9chargement de la mise \u00e0 jour",
                        "Descarga de la actualizaci\u00f3n", "Download dell'aggiornamento"),
    "The update was downloaded. It is installed when Orvelle ends.": (
        "Die Aktualisierung wurde geladen. Sie wird beim Beenden von Orvelle installiert.",
        "La mise \u00e0 jour a \u00e9t\u00e9 t\u00e9l\u00e9charg\u00e9e. Elle sera install\u00e9e \u00e0 la fermeture "
        "d'Orvelle.",
        "La actualizaci\u00f3n se ha descargado. Se instala al cerrar Orvelle.",
        "L'aggiornamento \u00e8 stato scaricato. Verr\u00e0 installato alla chiusura di Orvelle."),
    "The update was not installed. These files were refused or could not be fetched:": (
        "Die Aktualisierung wurde nicht installiert. Diese Dateien wurden abgelehnt oder konnten nicht geladen werden:",
        "La mise \u00e0 jour n'a pas \u00e9t\u00e9 install\u00e9e. Ces fichiers ont \u00e9t\u00e9 refus\u00e9s ou "
        "n'ont pas pu \u00eatre t\u00e9l\u00e9charg\u00e9s :",
        "La actualizaci\u00f3n no se instal\u00f3. Estos archivos se rechazaron o no se pudieron descargar:",
        "L'aggiornamento non \u00e8 stato installato. Questi file sono stati rifiutati o non \u00e8 stato possibile "
        "scaricarli:"),
    "An update was offered but refused: it is not signed with Orvelle's key, or it names files it may not "
    "change. Nothing was downloaded and the installed version stays.": (
        "Eine Aktualisierung wurde angeboten, aber abgelehnt: Sie ist nicht mit dem Schl\u00fcssel von Orvelle "
        "signiert oder nennt Dateien, die sie nicht \u00e4ndern darf. Es wurde nichts geladen, die installierte "
        "Version bleibt.",
        "Une mise \u00e0 jour a \u00e9t\u00e9 propos\u00e9e mais refus\u00e9e : elle n'est pas sign\u00e9e "
        "avec la cl\u00e9 d'Orvelle, ou elle nomme des fichiers qu'elle ne peut pas modifier. Rien n'a \u00e9t\u00e9 "
        "t\u00e9l\u00e9charg\u00e9 et la version install\u00e9e reste.",
        "Se ofreci\u00f3 una actualizaci\u00f3n, pero se rechaz\u00f3: no est\u00e1 firmada con la clave de "
        "Orvelle o nombra archivos que no puede cambiar. No se descarg\u00f3 nada y la versi\u00f3n instalada se "
        "mantiene.",
        "\u00c8 stato offerto un aggiornamento, ma \u00e8 stato rifiutato: non \u00e8 firmato con la chiave di "
        "Orvelle o nomina file che non pu\u00f2 modificare. Non \u00e8 stato scaricato nulla e la versione "
        "installata resta."),
    "Plug-in": ("Plug-in", "Module", "Complemento", "Plug-in"),
    "Apply and Return": ("Anwenden und zur\u00fcck", "Appliquer et revenir", "Aplicar y volver", "Applica e torna"),
    "Cancel and Return": ("Abbrechen und zur\u00fcck", "Annuler et revenir", "Cancelar y volver", "Annulla e torna"),
    "The picture was changed. Hand the result back to the image editor? Yes hands it back, No discards the "
    "changes, Cancel goes on editing.": (
        "Das Bild wurde ge\u00e4ndert. Das Ergebnis an die Bildbearbeitung zur\u00fcckgeben? Ja gibt es zur\u00fcck, "
        "Nein verwirft die \u00c4nderungen, Abbrechen bearbeitet weiter.",
        "L'image a chang\u00e9. Rendre le r\u00e9sultat \u00e0 l'\u00e9diteur d'images ? Oui le rend, Non abandonne "
        "les modifications, Annuler continue l'\u00e9dition.",
        "La imagen ha cambiado. \u00bfDevolver el resultado al editor de im\u00e1genes? S\u00ed lo devuelve, No "
        "descarta los cambios, Cancelar sigue editando.",
        "L'immagine \u00e8 cambiata. Restituire il risultato all'editor di immagini? S\u00ec lo restituisce, No "
        "scarta le modifiche, Annulla continua la modifica."),
    "Delete Layer": ("Ebene l\u00f6schen", "Supprimer le calque", "Eliminar capa", "Elimina livello"),
    "Rename Layer...": ("Ebene umbenennen...", "Renommer le calque...", "Cambiar el nombre de la capa...",
                        "Rinomina livello..."),
    # The Layers menu's layer commands and the View menu.
    "Select Layers": ("Ebenen ausw\u00e4hlen", "Choisir les calques", "Seleccionar capas",
                      "Seleziona livelli"),
    "Condense": ("Zusammenfassen", "Condenser", "Condensar", "Condensa"),
    "Remove Layers": ("Ebenen entfernen", "Supprimer les calques", "Quitar capas", "Rimuovi livelli"),
    "Save as Picture...": ("Als Bild speichern...", "Enregistrer en image...", "Guardar imagen...",
                           "Salva immagine..."),
    "Save as Brush...": ("Als Pinsel speichern...", "Enregistrer pinceau...", "Guardar como pincel...",
                         "Salva come pennello..."),
    "Duplicate": ("Duplizieren", "Dupliquer", "Duplicar", "Duplica"),
    "Preview layers under their names": ("Ebenen unter ihrem Namen zeigen", "Aper\u00e7u des calques sous leur nom",
                                         "Vista previa bajo el nombre", "Anteprima sotto il nome"),
    "New Layer": ("Neue Ebene", "Nouveau calque", "Nueva capa", "Nuovo livello"),
    "Duplicate Layers": ("Ebenen duplizieren", "Dupliquer les calques", "Duplicar capas", "Duplica livelli"),
    "Add Selection Layer": ("Auswahlebene hinzuf\u00fcgen", "Ajouter un calque de s\u00e9lection",
                            "A\u00f1adir capa de selecci\u00f3n", "Aggiungi livello di selezione"),
    "Delete Layers in Groups Too": ("Ebenen auch in Gruppen l\u00f6schen", "Supprimer aussi dans les groupes",
                                    "Eliminar tambi\u00e9n en grupos", "Elimina anche nei gruppi"),
    "Render All Layers": ("Alle Ebenen berechnen", "Calculer tous les calques", "Calcular todas las capas",
                          "Calcola tutti i livelli"),
    "Clear Cached Images": ("Zwischenbilder verwerfen", "Vider les images en cache", "Vaciar im\u00e1genes en cach\u00e9",
                            "Svuota immagini in cache"),
    "Remove Masks": ("Masken entfernen", "Supprimer les masques", "Quitar m\u00e1scaras", "Rimuovi maschere"),
    "Invert Mask": ("Maske umkehren", "Inverser le masque", "Invertir m\u00e1scara", "Inverti maschera"),
    "View": ("Ansicht", "Affichage", "Ver", "Visualizza"),
    "Fit in Window": ("In Fenster einpassen", "Ajuster \u00e0 la fen\u00eatre", "Ajustar a la ventana",
                      "Adatta alla finestra"),
    "Actual Size": ("Originalgr\u00f6\u00dfe", "Taille r\u00e9elle", "Tama\u00f1o real", "Dimensioni reali"),
    "Zoom In": ("Vergr\u00f6\u00dfern", "Zoom avant", "Acercar", "Ingrandisci"),
    "Zoom Out": ("Verkleinern", "Zoom arri\u00e8re", "Alejar", "Riduci"),
    "Size in Pixels": ("Gr\u00f6\u00dfe in Pixeln", "Taille en pixels", "Tama\u00f1o en p\u00edxeles",
                       "Dimensioni in pixel"),
    "Size in Inches": ("Gr\u00f6\u00dfe in Zoll", "Taille en pouces", "Tama\u00f1o en pulgadas",
                       "Dimensioni in pollici"),
    "No Border": ("Kein Rahmen", "Sans bordure", "Sin borde", "Nessun bordo"),
    "Line Border": ("Linienrahmen", "Bordure en ligne", "Borde de l\u00ednea", "Bordo a linea"),
    "Bevel Border": ("Reliefrahmen", "Bordure en relief", "Borde en relieve", "Bordo in rilievo"),
    "Border Colour...": ("Rahmenfarbe...", "Couleur de la bordure...", "Color del borde...", "Colore del bordo..."),
    "Snap Grid On or Off": ("Raster ein oder aus", "Grille magn\u00e9tique oui ou non",
                            "Cuadr\u00edcula s\u00ed o no", "Griglia s\u00ec o no"),
    "Remove Horizontal Guides": ("Waagrechte Hilfslinien entfernen", "Supprimer les rep\u00e8res horizontaux",
                                 "Quitar gu\u00edas horizontales", "Rimuovi guide orizzontali"),
    "Remove Vertical Guides": ("Senkrechte Hilfslinien entfernen", "Supprimer les rep\u00e8res verticaux",
                               "Quitar gu\u00edas verticales", "Rimuovi guide verticali"),
    "Remove All Guides": ("Alle Hilfslinien entfernen", "Supprimer tous les rep\u00e8res",
                          "Quitar todas las gu\u00edas", "Rimuovi tutte le guide"),
    "Guides Follow the Zoom": ("Hilfslinien folgen dem Zoom", "Les rep\u00e8res suivent le zoom",
                               "Las gu\u00edas siguen el zoom", "Le guide seguono lo zoom"),
    "Guides Keep Their Place": ("Hilfslinien bleiben stehen", "Les rep\u00e8res restent en place",
                                "Las gu\u00edas quedan en su sitio", "Le guide restano ferme"),
    "Fit Guides to the Zoom": ("Hilfslinien an Zoom anpassen", "Ajuster les rep\u00e8res au zoom",
                               "Ajustar las gu\u00edas al zoom", "Adatta le guide allo zoom"),
    "Horizontal Guide Colour...": ("Farbe waagrechter Hilfslinien...", "Couleur des rep\u00e8res horizontaux...",
                                   "Color de gu\u00edas horizontales...", "Colore guide orizzontali..."),
    "Vertical Guide Colour...": ("Farbe senkrechter Hilfslinien...", "Couleur des rep\u00e8res verticaux...",
                                 "Color de gu\u00edas verticales...", "Colore guide verticali..."),
    "Sort Layers in Document Order": ("Ebenen in Dokumentfolge", "Calques dans l'ordre du document",
                                      "Capas en orden del documento", "Livelli in ordine del documento"),
    "Sort Layers by Colour": ("Ebenen nach Farbe", "Calques par couleur", "Capas por color", "Livelli per colore"),
    "Sort Layers by Name": ("Ebenen nach Name", "Calques par nom", "Capas por nombre", "Livelli per nome"),
    "Sort Layers by Keyword": ("Ebenen nach Stichwort", "Calques par mot-cl\u00e9", "Capas por palabra clave",
                               "Livelli per parola chiave"),
    "Layer Previews On or Off": ("Ebenenvorschau ein oder aus", "Aper\u00e7us des calques oui ou non",
                                 "Vistas previas de capas s\u00ed o no", "Anteprime dei livelli s\u00ec o no"),
    "Expand All Layers": ("Alle Ebenen aufklappen", "D\u00e9plier tous les calques", "Desplegar todas las capas",
                          "Espandi tutti i livelli"),
    "Collapse Unselected Layers": ("Nicht gew\u00e4hlte Ebenen zuklappen", "Replier les calques non s\u00e9lectionn\u00e9s",
                                   "Plegar las capas no seleccionadas", "Comprimi i livelli non selezionati"),
    "Add to favourites": ("Zu Favoriten", "Aux favoris", "A favoritos", "Ai preferiti"),
    "Favourites": ("Favoriten", "Favoris", "Favoritos", "Preferiti"),
    "History": ("Verlauf", "Historique", "Historial", "Cronologia"),
    "Import...": ("Importieren...", "Importer...", "Importar...", "Importa..."),
    "None": ("Keine", "Aucun", "Ninguno", "Nessuno"),
    "Refresh": ("Aktualisieren", "Actualiser", "Actualizar", "Aggiorna"),
    "Choose a preset to remove": ("Zu entfernende Vorgabe w\u00e4hlen", "Choisir le pr\u00e9r\u00e9glage \u00e0 retirer",
                                  "Elegir el ajuste que quitar", "Scegli il preset da togliere"),
    "Choose a file": ("Datei w\u00e4hlen", "Choisir un fichier", "Elegir un archivo", "Scegli un file"),
    "Rename": ("Umbenennen", "Renommer", "Renombrar", "Rinomina"),
    "All pictures": ("Alle Bilder", "Toutes les images", "Todas las im\u00e1genes", "Tutte le immagini"),
    "Delete for good, with its preview:": ("Endg\u00fcltig l\u00f6schen, mit Vorschau:",
                                           "Supprimer d\u00e9finitivement, avec son aper\u00e7u :",
                                           "Borrar definitivamente, con su vista previa:",
                                           "Eliminare definitivamente, con l'anteprima:"),
    "The preset could not be saved: ": ("Die Vorgabe konnte nicht gespeichert werden: ",
                                        "Le pr\u00e9r\u00e9glage n'a pas pu \u00eatre enregistr\u00e9 : ",
                                        "No se pudo guardar el ajuste: ", "Impossibile salvare il preset: "),
    "A preset needs a name that is not empty and holds no slash, backslash or colon.": (
        "Eine Vorgabe braucht einen Namen, der nicht leer ist und keinen Schr\u00e4gstrich, umgekehrten "
        "Schr\u00e4gstrich oder Doppelpunkt enth\u00e4lt.",
        "Un pr\u00e9r\u00e9glage a besoin d'un nom non vide, sans barre oblique, barre oblique inverse ni deux-points.",
        "Un ajuste necesita un nombre que no est\u00e9 vac\u00edo y sin barra, barra invertida ni dos puntos.",
        "Un preset ha bisogno di un nome non vuoto, senza barra, barra rovesciata o due punti."),
    "Ellipse": ("Ellipse", "Ellipse", "Elipse", "Ellisse"),
    "Persp.": ("Persp.", "Persp.", "Persp.", "Prosp."),
    "Spatter": ("Spritzer", "Taches", "Salpicar", "Schizzi"),
    "Preset": ("Vorgabe", "Pr\u00e9r\u00e9glage", "Ajuste", "Preset"),
    "Ticked colours show their layers": ("Markierte Farben zeigen ihre Ebenen",
                                         "Couleurs coch\u00e9es : calques affich\u00e9s",
                                         "Los colores marcados muestran sus capas",
                                         "I colori spuntati mostrano i loro livelli"),
    "Ticked keywords show their layers": ("Markierte Stichw\u00f6rter zeigen ihre Ebenen",
                                          "Les mots-cl\u00e9s coch\u00e9s montrent leurs calques",
                                          "Las palabras marcadas muestran sus capas",
                                          "Le parole chiave spuntate mostrano i livelli"),
}


# The effect panels' labels, which scripts/make_panels.py writes into the master; same columns. A slider's
# or colour's caption has 130 pixels, a choice of a row of three about 54.
PANEL_WORDS = {
    "Lighting": ("Beleuchtung", "\u00c9clairage", "Iluminaci\u00f3n", "Illuminazione"),
    "Light direction": ("Lichtrichtung", "Direction lumi\u00e8re", "Direcci\u00f3n de la luz", "Direzione luce"),
    "Lights": ("Lichter", "Lumi\u00e8res", "Luces", "Luci"),
    "Light intensity": ("Lichtst\u00e4rke", "Intensit\u00e9 lumi\u00e8re", "Intensidad de luz", "Intensit\u00e0 luce"),
    "Specular": ("Glanzlicht", "Sp\u00e9culaire", "Especular", "Speculare"),
    "Light colour": ("Lichtfarbe", "Couleur lumi\u00e8re", "Color de luz", "Colore luce"),
    "Ambient": ("Umgebungslicht", "Lumi\u00e8re ambiante", "Luz ambiente", "Luce ambiente"),
    "Ambient colour": ("Umgebungsfarbe", "Couleur ambiante", "Color ambiente", "Colore ambiente"),
    "Glare": ("Blendung", "\u00c9blouissement", "Destello", "Abbagliamento"),
    "Balance shading": ("Schattierung ausgleichen", "\u00c9quilibrer l'ombrage", "Equilibrar sombreado",
                        "Bilancia ombreggiatura"),
    "Shade the photo": ("Foto schattieren", "Ombrer la photo", "Sombrear la foto", "Ombreggia la foto"),
    "Shadows": ("Schatten", "Ombres", "Sombras", "Ombre"),
    "Show shadows": ("Schatten zeigen", "Afficher les ombres", "Mostrar sombras", "Mostra le ombre"),
    "Shadows on the document": ("Schatten auf dem Dokument", "Ombres sur le document", "Sombras en el documento",
                                "Ombre sul documento"),
    "Link shadows to lights": ("Schatten an Lichter koppeln", "Lier les ombres aux lumi\u00e8res",
                               "Vincular sombras a luces", "Collega ombre e luci"),
    "Shadow intensity": ("Schattenst\u00e4rke", "Intensit\u00e9 ombre", "Intensidad de sombra", "Intensit\u00e0 ombra"),
    "Shadow height": ("Schattenh\u00f6he", "Hauteur ombre", "Altura de sombra", "Altezza ombra"),
    "Shadow softness": ("Schattenweichheit", "Douceur ombre", "Suavidad de sombra", "Morbidezza ombra"),
    "Shadow colour": ("Schattenfarbe", "Couleur ombre", "Color de sombra", "Colore ombra"),
    "Settings": ("Einstellungen", "R\u00e9glages", "Par\u00e1metros", "Impostazioni"),
    "Distance": ("Abstand", "Distance", "Distancia", "Distanza"),
    "Spread": ("Streuung", "\u00c9talement", "Dispersi\u00f3n", "Diffusione"),
    "Fade": ("Ausblenden", "Fondu", "Fundido", "Sfumatura"),
    "Softness": ("Weichheit", "Douceur", "Suavidad", "Morbidezza"),
    # Tool tips of the brush panel, the palette buttons and the tool buttons.
    "Press and drag to set the brush": ("Zum Einstellen dr\u00fccken und ziehen", "Appuyer et glisser pour r\u00e9gler", "Pulse y arrastre para ajustar", "Premi e trascina per regolare"),
    "Duplicate the selected layers": ("Ausgew\u00e4hlte Ebenen duplizieren", "Dupliquer les calques s\u00e9lectionn\u00e9s", "Duplicar las capas seleccionadas", "Duplica i livelli selezionati"),
    "Rename the selected layer": ("Ausgew\u00e4hlte Ebene umbenennen", "Renommer le calque s\u00e9lectionn\u00e9", "Cambiar el nombre de la capa seleccionada", "Rinomina il livello selezionato"),
    "Delete the selected layers": ("Ausgew\u00e4hlte Ebenen l\u00f6schen", "Supprimer les calques s\u00e9lectionn\u00e9s", "Eliminar las capas seleccionadas", "Elimina i livelli selezionati"),
    "Memory: keep the layers, click again to bring them back": ("Speicher: Ebenen merken, erneuter Klick holt sie zur\u00fcck", "M\u00e9moire : garder les calques, un second clic les r\u00e9tablit", "Memoria: guardar las capas, otro clic las recupera", "Memoria: conserva i livelli, un altro clic li ripristina"),
    "Add a shape where you click": ("Form per Klick hinzuf\u00fcgen", "Ajouter une forme d'un clic", "A\u00f1adir una forma con un clic", "Aggiungi una forma con un clic"),
    "Make a point of the curve a corner": ("Kurvenpunkt zur Ecke machen", "Faire d'un point de la courbe un angle", "Convertir un punto de la curva en esquina", "Rendi angolare un punto della curva"),
    "Delete the shape you click": ("Angeklickte Form l\u00f6schen", "Supprimer la forme cliqu\u00e9e", "Eliminar la forma pulsada", "Elimina la forma cliccata"),
    "Give the darkening back where you paint": ("Abdunkeln beim Malen zur\u00fcckgeben", "Rendre l'assombrissement l\u00e0 o\u00f9 vous peignez", "Devolver el oscurecimiento donde pinta", "Ripristina l'oscuramento dove dipingi"),
    "Move, turn and resize shapes": ("Formen verschieben, drehen und skalieren", "D\u00e9placer, tourner et redimensionner les formes", "Mover, girar y redimensionar formas", "Sposta, ruota e ridimensiona le forme"),
    "Draw an ellipse": ("Ellipse zeichnen", "Tracer une ellipse", "Dibujar una elipse", "Disegna un'ellisse"),
    "Erase with the brush": ("Mit dem Pinsel radieren", "Effacer au pinceau", "Borrar con el pincel", "Cancella con il pennello"),
    "Draw the fade vectors": ("Ausblendvektoren zeichnen", "Tracer les vecteurs de fondu", "Dibujar los vectores de fundido", "Disegna i vettori di sfumatura"),
    "Draw a curve free-hand": ("Kurve freihand zeichnen", "Tracer une courbe \u00e0 main lev\u00e9e", "Dibujar una curva a mano alzada", "Disegna una curva a mano libera"),
    "Invert the selection": ("Auswahl umkehren", "Inverser la s\u00e9lection", "Invertir la selecci\u00f3n", "Inverti la selezione"),
    "Select with the lasso": ("Mit dem Lasso ausw\u00e4hlen", "S\u00e9lectionner au lasso", "Seleccionar con el lazo", "Seleziona con il lazo"),
    "Paint with the brush": ("Mit dem Pinsel malen", "Peindre au pinceau", "Pintar con el pincel", "Dipingi con il pennello"),
    "Draw a path": ("Pfad zeichnen", "Tracer un chemin", "Dibujar un trazado", "Disegna un tracciato"),
    "Click a placement to choose its picture: a layer, a file or an empty layer": (
        "Eine Platzierung anklicken und ihr Bild w\u00e4hlen: eine Ebene, eine Datei oder eine leere Ebene",
        "Cliquer un placement pour choisir son image : un calque, un fichier ou un calque vide",
        "Pulse una colocaci\u00f3n para elegir su imagen: una capa, un archivo o una capa vac\u00eda",
        "Fare clic su un posizionamento per sceglierne l'immagine: un livello, un file o un livello vuoto"),
    "Click inside a placed picture to choose its picture again": (
        "In ein platziertes Bild klicken und sein Bild neu w\u00e4hlen",
        "Cliquer dans une image plac\u00e9e pour choisir \u00e0 nouveau son image",
        "Pulse dentro de una imagen colocada para elegir de nuevo su imagen",
        "Fare clic in un'immagine posizionata per sceglierne di nuovo l'immagine"),
    "Place the picture": ("Bild platzieren", "Placer l'image", "Colocar la imagen", "Posiziona l'immagine"),
    "Select a polygon": ("Polygon ausw\u00e4hlen", "S\u00e9lectionner un polygone", "Seleccionar un pol\u00edgono", "Seleziona un poligono"),
    "Move the view": ("Ansicht verschieben", "D\u00e9placer la vue", "Mover la vista", "Sposta la vista"),
    "Protect the painted area from the effect": ("Bemalten Bereich vor dem Effekt sch\u00fctzen", "Prot\u00e9ger la zone peinte de l'effet", "Proteger del efecto la zona pintada", "Proteggi dall'effetto l'area dipinta"),
    "Set the perspective by its four corners": ("Perspektive an vier Ecken einstellen", "R\u00e9gler la perspective par ses quatre coins", "Ajustar la perspectiva por sus cuatro esquinas", "Imposta la prospettiva dai quattro angoli"),
    "Select a rectangle": ("Rechteck ausw\u00e4hlen", "S\u00e9lectionner un rectangle", "Seleccionar un rect\u00e1ngulo", "Seleziona un rettangolo"),
    "Remove a point of the curve": ("Kurvenpunkt entfernen", "Supprimer un point de la courbe", "Quitar un punto de la curva", "Rimuovi un punto della curva"),
    "Select a rounded rectangle": ("Abgerundetes Rechteck ausw\u00e4hlen", "S\u00e9lectionner un rectangle arrondi", "Seleccionar un rect\u00e1ngulo redondeado", "Seleziona un rettangolo arrotondato"),
    "Select an area of the picture": ("Bildbereich ausw\u00e4hlen", "S\u00e9lectionner une zone de l'image", "Seleccionar una zona de la imagen", "Seleziona un'area dell'immagine"),
    "Shape the curve": ("Kurve formen", "Modeler la courbe", "Dar forma a la curva", "Modella la curva"),
    "Paint in spatters": ("In Spritzern malen", "Peindre par \u00e9claboussures", "Pintar con salpicaduras", "Dipingi a schizzi"),
    "Keep the painted area from the darkening": ("Bemalten Bereich nicht abdunkeln", "Pr\u00e9server la zone peinte de l'assombrissement", "Librar del oscurecimiento la zona pintada", "Escludi dall'oscuramento l'area dipinta"),
    "Draw a light vector": ("Lichtvektor zeichnen", "Tracer un vecteur de lumi\u00e8re", "Dibujar un vector de luz", "Disegna un vettore di luce"),
    "Select similar colours with the wand": ("\u00c4hnliche Farben mit dem Zauberstab ausw\u00e4hlen", "S\u00e9lectionner les couleurs proches \u00e0 la baguette", "Seleccionar colores parecidos con la varita", "Seleziona colori simili con la bacchetta"),
    "Zoom in on the picture": ("Bild vergr\u00f6\u00dfern", "Zoomer sur l'image", "Ampliar la imagen", "Ingrandisci l'immagine"),
    "Size": ("Gr\u00f6\u00dfe", "Taille", "Tama\u00f1o", "Dimensione"),
    "Colour opacity": ("Farbdeckkraft", "Opacit\u00e9 couleur", "Opacidad de color", "Opacit\u00e0 colore"),
    "Inner glow": ("Innerer Schein", "Lueur interne", "Resplandor interior", "Bagliore interno"),
    "Mask edge softness": ("Weiche Maskenkante", "Douceur bord masque", "Suavidad del borde", "Morbidezza bordo"),
    "Smoke density": ("Rauchdichte", "Densit\u00e9 fum\u00e9e", "Densidad de humo", "Densit\u00e0 fumo"),
    "Smoke strength": ("Rauchst\u00e4rke", "Force fum\u00e9e", "Fuerza de humo", "Forza fumo"),
    "Smoke variation": ("Rauchvariation", "Variation fum\u00e9e", "Variaci\u00f3n de humo", "Variazione fumo"),
    "Fade of segment": ("Segment ausblenden", "Fondu du segment", "Fundido de segmento", "Sfumatura segmento"),
    "Darken amount": ("Abdunkeln", "Assombrissement", "Oscurecimiento", "Scurimento"),
    "Colour ramp": ("Farbverlauf", "D\u00e9grad\u00e9", "Degradado", "Sfumatura colori"),
    "Modes": ("Modi", "Modes", "Modos", "Modalit\u00e0"),
    "Power": ("Kraft", "Force", "Fuerza", "Forza"),
    "Contrast": ("Kontrast", "Contraste", "Contraste", "Contrasto"),
    "Streaks": ("Streifen", "Tra\u00een\u00e9es", "Estelas", "Scie"),
    "Smoke": ("Rauch", "Fum\u00e9e", "Humo", "Fumo"),
    "Across the fan": ("Quer zum F\u00e4cher", "En travers", "A lo ancho", "Attraverso"),
    "Along the beam": ("Strahlabw\u00e4rts", "Le long du rayon", "A lo largo", "Lungo il fascio"),
    "One colour": ("Eine Farbe", "Une couleur", "Un color", "Un colore"),
    "Colours": ("Farben", "Couleurs", "Colores", "Colori"),
    "Normal": ("Normal", "Normal", "Normal", "Normale"),
    "Hard light": ("Hartes Licht", "Lumi\u00e8re dure", "Luz fuerte", "Luce intensa"),
    "Soft light": ("Weiches Licht", "Lumi\u00e8re douce", "Luz suave", "Luce soffusa"),
    "Overlay": ("\u00dcberlagern", "Incrustation", "Superponer", "Sovrapponi"),
    "Brighten": ("Aufhellen", "\u00c9claircir", "Aclarar", "Schiarisci"),
    "Darken, reveal": ("Abdunkeln/zeigen", "Foncer, r\u00e9v\u00e9ler", "Oscurec., revelar", "Scurisci, rivela"),
    "Reveal source": ("Quelle zeigen", "R\u00e9v\u00e9ler la source", "Revelar origen", "Rivela origine"),
    "Composition": ("Komposition", "Composition", "Composici\u00f3n", "Composizione"),
    "Invert mask": ("Maske umkehren", "Inverser masque", "Invertir m\u00e1scara", "Inverti maschera"),
    "Keep mask": ("Maske behalten", "Garder masque", "Sin invertir", "Non invertire"),
    "Darken": ("Abdunkeln", "Assombrir", "Oscurecer", "Scurisci"),
    "Texture": ("Textur", "Texture", "Textura", "Texture"),
    "Add light": ("Licht hinzuf\u00fcgen", "Ajouter lumi\u00e8re", "A\u00f1adir luz", "Aggiungi luce"),
    "Add fade": ("Verlauf hinzuf\u00fcgen", "Ajouter fondu", "A\u00f1adir fundido", "Aggiungi sfumatura"),
    "Browse textures": ("Texturen suchen", "Parcourir textures", "Explorar texturas", "Sfoglia texture"),
    "Load texture": ("Textur laden", "Charger texture", "Cargar textura", "Carica texture"),
    "Remove texture": ("Textur entfernen", "Retirer texture", "Quitar textura", "Togli texture"),
    "Recent textures": ("Letzte Texturen", "Textures r\u00e9centes", "Texturas recientes", "Texture recenti"),
    "Blur amount": ("Weichzeichnung", "Flou", "Desenfoque", "Sfocatura"),
    "Blend": ("Mischung", "M\u00e9lange", "Mezcla", "Fusione"),
    "Tint opacity": ("T\u00f6nungsdeckkraft", "Opacit\u00e9 teinte", "Opacidad de tinte", "Opacit\u00e0 tinta"),
    "Directional softness": ("Richtungsweichheit", "Douceur directionnelle", "Suavidad direccional",
                             "Morbidezza direzionale"),
    "Soften mask": ("Maske weicher", "Adoucir masque", "Suavizar m\u00e1scara", "Maschera morbida"),
    "Tint colour": ("T\u00f6nungsfarbe", "Couleur teinte", "Color de tinte", "Colore tinta"),
    "Angle": ("Winkel", "Angle", "\u00c1ngulo", "Angolo"),
    "Ghosting": ("Geisterbild", "Image fant\u00f4me", "Fantasma", "Effetto fantasma"),
    "Not drawn": ("Nicht gezeichnet", "Non dessin\u00e9", "No se dibuja", "Non disegnato"),
    "Kept with the effect; its look uses none.": ("Mit dem Effekt gespeichert, nicht gezeichnet.",
                                                  "Gard\u00e9s avec l'effet, non dessin\u00e9s.",
                                                  "Se guardan con el efecto; no se dibujan.",
                                                  "Salvati con l'effetto, non disegnati."),
    "Tonal range": ("Tonwertbereich", "Plage tonale", "Rango tonal", "Gamma tonale"),
    "Cast opacity": ("Wurfdeckkraft", "Opacit\u00e9 projection", "Opacidad proyecci\u00f3n", "Opacit\u00e0 proiezione"),
    "Soften cast": ("Wurf weicher", "Adoucir projection", "Suavizar proyecci\u00f3n", "Proiezione morbida"),
    "Cast colour": ("Wurffarbe", "Couleur projection", "Color de proyecci\u00f3n", "Colore proiezione"),
    "Soft spread": ("Weich gestreut", "\u00c9talement doux", "Dispersi\u00f3n suave", "Diffusa"),
    "Smear": ("Verwischen", "Tra\u00een\u00e9e", "Difuminar", "Sbavatura"),
    "Cut out": ("Ausschneiden", "D\u00e9coupe", "Recorte", "Ritaglio"),
    "Directional": ("Gerichtet", "Directionnel", "Direccional", "Direzionale"),
    "Cast": ("Wurf", "Projection", "Proyecci\u00f3n", "Proiezione"),
    "Mottle opacity": ("Fleckendeckkraft", "Opacit\u00e9 marbrure", "Opacidad de moteado", "Opacit\u00e0 chiazze"),
    "Area zoom": ("Fl\u00e4chenzoom", "Zoom de zone", "Zoom de \u00e1rea", "Zoom area"),
    "Mist opacity": ("Nebeldeckkraft", "Opacit\u00e9 brume", "Opacidad de niebla", "Opacit\u00e0 nebbia"),
    "Coverage": ("Deckung", "Couverture", "Cobertura", "Copertura"),
    "Variation": ("Variation", "Variation", "Variaci\u00f3n", "Variazione"),
    "Ellipse opacity": ("Ellipsendeckkraft", "Opacit\u00e9 ellipse", "Opacidad de elipse", "Opacit\u00e0 ellisse"),
    "Background colour": ("Hintergrundfarbe", "Couleur de fond", "Color de fondo", "Colore sfondo"),
    "Mist colour": ("Nebelfarbe", "Couleur brume", "Color de niebla", "Colore nebbia"),
    "Ellipse colour": ("Ellipsenfarbe", "Couleur ellipse", "Color de elipse", "Colore ellisse"),
    "Colour 1 zoom": ("Zoom Farbe 1", "Zoom couleur 1", "Zoom color 1", "Zoom colore 1"),
    "Opacity 1": ("Deckkraft 1", "Opacit\u00e9 1", "Opacidad 1", "Opacit\u00e0 1"),
    "Colour 2 zoom": ("Zoom Farbe 2", "Zoom couleur 2", "Zoom color 2", "Zoom colore 2"),
    "Opacity 2": ("Deckkraft 2", "Opacit\u00e9 2", "Opacidad 2", "Opacit\u00e0 2"),
    "Colour 3 zoom": ("Zoom Farbe 3", "Zoom couleur 3", "Zoom color 3", "Zoom colore 3"),
    "Opacity 3": ("Deckkraft 3", "Opacit\u00e9 3", "Opacidad 3", "Opacit\u00e0 3"),
    "Soften 1": ("Weicher 1", "Adoucir 1", "Suavizar 1", "Ammorbidisci 1"),
    "Soften 2": ("Weicher 2", "Adoucir 2", "Suavizar 2", "Ammorbidisci 2"),
    "Soften 3": ("Weicher 3", "Adoucir 3", "Suavizar 3", "Ammorbidisci 3"),
    "Coverage 1": ("Deckung 1", "Couverture 1", "Cobertura 1", "Copertura 1"),
    "Coverage 2": ("Deckung 2", "Couverture 2", "Cobertura 2", "Copertura 2"),
    "Coverage 3": ("Deckung 3", "Couverture 3", "Cobertura 3", "Copertura 3"),
    "Paper size 1": ("Papiergr\u00f6\u00dfe 1", "Taille papier 1", "Tama\u00f1o de papel 1", "Scala carta 1"),
    "Paper size 2": ("Papiergr\u00f6\u00dfe 2", "Taille papier 2", "Tama\u00f1o de papel 2", "Scala carta 2"),
    "Paper size 3": ("Papiergr\u00f6\u00dfe 3", "Taille papier 3", "Tama\u00f1o de papel 3", "Scala carta 3"),
    "Paper strength 1": ("Papierst\u00e4rke 1", "Force papier 1", "Fuerza de papel 1", "Forza carta 1"),
    "Paper strength 2": ("Papierst\u00e4rke 2", "Force papier 2", "Fuerza de papel 2", "Forza carta 2"),
    "Paper strength 3": ("Papierst\u00e4rke 3", "Force papier 3", "Fuerza de papel 3", "Forza carta 3"),
    "Background opacity": ("Hintergrunddeckkraft", "Opacit\u00e9 du fond", "Opacidad del fondo", "Opacit\u00e0 sfondo"),
    "Paper size back": ("Papiergr\u00f6\u00dfe Grund", "Taille papier fond", "Tama\u00f1o papel fondo",
                        "Scala carta sfondo"),
    "Paper strength back": ("Papierst\u00e4rke Grund", "Force papier fond", "Fuerza papel fondo", "Forza carta sfondo"),
    "Invert": ("Umkehren", "Inverser", "Invertir", "Inverti"),
    "Protect invert": ("Schutz umkehren", "Inverser protection", "Invertir protecci\u00f3n", "Inverti protezione"),
    "Colour 1": ("Farbe 1", "Couleur 1", "Color 1", "Colore 1"),
    "Colour 2": ("Farbe 2", "Couleur 2", "Color 2", "Colore 2"),
    "Colour 3": ("Farbe 3", "Couleur 3", "Color 3", "Colore 3"),
    "Actions": ("Aktionen", "Actions", "Acciones", "Azioni"),
    "No texture 1": ("Keine Textur 1", "Aucune texture 1", "Sin textura 1", "Senza texture 1"),
    "No texture 2": ("Keine Textur 2", "Aucune texture 2", "Sin textura 2", "Senza texture 2"),
    "No texture 3": ("Keine Textur 3", "Aucune texture 3", "Sin textura 3", "Senza texture 3"),
    "No back texture": ("Keine Grundtextur", "Aucune texture fond", "Sin textura fondo", "Senza texture sfondo"),
    "Paper textures": ("Papiertexturen", "Textures de papier", "Texturas de papel", "Texture della carta"),
    "Browse 1": ("Suchen 1", "Parcourir 1", "Explorar 1", "Sfoglia 1"),
    "Browse 2": ("Suchen 2", "Parcourir 2", "Explorar 2", "Sfoglia 2"),
    "Browse 3": ("Suchen 3", "Parcourir 3", "Explorar 3", "Sfoglia 3"),
    "Load 1": ("Laden 1", "Charger 1", "Cargar 1", "Carica 1"),
    "Load 2": ("Laden 2", "Charger 2", "Cargar 2", "Carica 2"),
    "Load 3": ("Laden 3", "Charger 3", "Cargar 3", "Carica 3"),
    "Remove 1": ("Entfernen 1", "Retirer 1", "Quitar 1", "Togli 1"),
    "Remove 2": ("Entfernen 2", "Retirer 2", "Quitar 2", "Togli 2"),
    "Remove 3": ("Entfernen 3", "Retirer 3", "Quitar 3", "Togli 3"),
    "Browse back": ("Grund suchen", "Parcourir fond", "Explorar fondo", "Sfoglia sfondo"),
    "Load back": ("Grund laden", "Charger fond", "Cargar fondo", "Carica sfondo"),
    "Remove back": ("Grund l\u00f6schen", "Retirer fond", "Quitar fondo", "Togli sfondo"),
    "Dreamy softness": ("Traumweichheit", "Douceur onirique", "Suavidad on\u00edrica", "Morbidezza sognante"),
    "Hilite colour": ("Spitzlichtfarbe", "Couleur du rehaut", "Color de realce", "Colore risalto"),
    "Glow": ("Schein", "Lueur", "Halo", "Bagliore"),
    "Texture strength": ("Texturst\u00e4rke", "Force texture", "Fuerza de textura", "Forza texture"),
    "Light opacity": ("Lichtdeckkraft", "Opacit\u00e9 lumi\u00e8re", "Opacidad de luz", "Opacit\u00e0 luce"),
    "Radius": ("Radius", "Rayon", "Radio", "Raggio"),
    "Mask softness": ("Maskenweichheit", "Douceur masque", "Suavidad de m\u00e1scara", "Morbidezza maschera"),
    "Spot": ("Spot", "Spot", "Foco", "Spot"),
    "Soft": ("Weich", "Doux", "Suave", "Morbido"),
    "Light style": ("Lichtart", "Style de lumi\u00e8re", "Estilo de luz", "Stile luce"),
    "Shade opacity": ("Schattendeckkraft", "Opacit\u00e9 ombre", "Opacidad de sombra", "Opacit\u00e0 ombra"),
    "Shade colour": ("Schattenfarbe", "Couleur ombre", "Color de sombra", "Colore ombra"),
    "Fade angle": ("Verlaufswinkel", "Angle du fondu", "\u00c1ngulo de fundido", "Angolo sfumatura"),
    "Shadow opacity": ("Schattendeckkraft", "Opacit\u00e9 ombre", "Opacidad de sombra", "Opacit\u00e0 ombra"),
    "End softness": ("Weiches Ende", "Douceur de fin", "Suavidad final", "Morbidezza finale"),
    "Frequency": ("Frequenz", "Fr\u00e9quence", "Frecuencia", "Frequenza"),
    "Randomize": ("Zufall", "Hasard", "Azar", "Casualit\u00e0"),
    "Rotate": ("Drehen", "Rotation", "Girar", "Ruota"),
    "Twirl": ("Wirbel", "Tourbillon", "Remolino", "Vortice"),
    "Ripple": ("Kr\u00e4useln", "Ondulation", "Ondas", "Increspatura"),
    "Branching": ("Verzweigung", "Ramification", "Ramificaci\u00f3n", "Ramificazione"),
    "Jagged": ("Zacken", "Dentelure", "Dentado", "Frastagliato"),
    "Seed": ("Startwert", "Graine", "Semilla", "Seme"),
    "Flare softness": ("Blendenweichheit", "Douceur du reflet", "Suavidad del destello", "Morbidezza riflesso"),
    "Num streaks": ("Anzahl Streifen", "Nb de tra\u00een\u00e9es", "N\u00ba de estelas", "N. scie"),
    "Streak width": ("Streifenbreite", "Largeur tra\u00een\u00e9e", "Ancho de estela", "Larghezza scia"),
    "Streak distance": ("Streifenabstand", "Distance tra\u00een\u00e9e", "Distancia de estela", "Distanza scia"),
    "Streak start angle": ("Streifen-Startwinkel", "Angle d\u00e9part tra\u00een\u00e9e", "\u00c1ngulo inicial estela",
                           "Angolo iniziale scia"),
    "Streak softness": ("Streifenweichheit", "Douceur tra\u00een\u00e9e", "Suavidad de estela", "Morbidezza scia"),
    "Num rays": ("Anzahl Strahlen", "Nb de rayons", "N\u00ba de rayos", "N. raggi"),
    "Ray width": ("Strahlbreite", "Largeur rayon", "Ancho de rayo", "Larghezza raggio"),
    "Ray distance": ("Strahlabstand", "Distance rayon", "Distancia de rayo", "Distanza raggio"),
    "Ray size change": ("Strahlgr\u00f6\u00dfe \u00e4ndern", "Var. taille rayon", "Cambio tama\u00f1o rayo",
                        "Var. dim. raggio"),
    "Ray distance change": ("Strahlabstand \u00e4ndern", "Var. distance rayon", "Cambio distancia rayo",
                            "Var. distanza raggio"),
    "Ray offset change": ("Strahlversatz \u00e4ndern", "Var. d\u00e9calage rayon", "Cambio desfase rayo",
                          "Var. offset raggio"),
    "Ray softness": ("Strahlweichheit", "Douceur rayon", "Suavidad de rayo", "Morbidezza raggio"),
    "Glow size": ("Scheingr\u00f6\u00dfe", "Taille lueur", "Tama\u00f1o del halo", "Dimensione bagliore"),
    "Glow feather": ("Scheinrand", "Contour lueur", "Borde del halo", "Sfumatura bagliore"),
    "Ring radius": ("Ringradius", "Rayon anneau", "Radio del anillo", "Raggio anello"),
    "Ring size": ("Ringgr\u00f6\u00dfe", "Taille anneau", "Tama\u00f1o del anillo", "Dimensione anello"),
    "Ring softness": ("Ringweichheit", "Douceur anneau", "Suavidad del anillo", "Morbidezza anello"),
    "Ring opacity": ("Ringdeckkraft", "Opacit\u00e9 anneau", "Opacidad del anillo", "Opacit\u00e0 anello"),
    "At mask": ("An der Maske", "Sur le masque", "En la m\u00e1scara", "Sulla maschera"),
    "Follow": ("Folgen", "Suivre", "Seguir", "Segui"),
    "Crop": ("Beschneiden", "Recadrer", "Recortar", "Ritaglia"),
    "Streak colours": ("Streifenfarben", "Couleurs tra\u00een\u00e9es", "Colores de estela", "Colori scia"),
    "Ray colours": ("Strahlfarben", "Couleurs rayons", "Colores de rayo", "Colori raggi"),
    "Glow colours": ("Scheinfarben", "Couleurs lueur", "Colores del halo", "Colori bagliore"),
    "Ring colours": ("Ringfarben", "Couleurs anneau", "Colores del anillo", "Colori anello"),
    "Over the mask": ("\u00dcber der Maske", "Sur le masque", "Sobre m\u00e1scara", "Sopra maschera"),
    "In ellipses": ("In Ellipsen", "Dans les ellipses", "En elipses", "Nelle ellissi"),
    "Flares": ("Reflexe", "Reflets", "Destellos", "Riflessi"),
    "Rays": ("Strahlen", "Rayons", "Rayos", "Raggi"),
    "Ring": ("Ring", "Anneau", "Anillo", "Anello"),
    "Page": ("Seite", "Page", "P\u00e1gina", "Pagina"),
    "Add flare": ("Reflex hinzuf\u00fcgen", "Ajouter reflet", "A\u00f1adir destello", "Aggiungi riflesso"),
    "Load selected": ("Auswahl laden", "Charger la s\u00e9lection", "Cargar selecci\u00f3n", "Carica selezione"),
    "Type 1": ("Typ 1", "Type 1", "Tipo 1", "Tipo 1"),
    "Type 2": ("Typ 2", "Type 2", "Tipo 2", "Tipo 2"),
    "Type 3": ("Typ 3", "Type 3", "Tipo 3", "Tipo 3"),
    "Type 4": ("Typ 4", "Type 4", "Tipo 4", "Tipo 4"),
    "Type 5": ("Typ 5", "Type 5", "Tipo 5", "Tipo 5"),
    "Type 6": ("Typ 6", "Type 6", "Tipo 6", "Tipo 6"),
    "Type 7": ("Typ 7", "Type 7", "Tipo 7", "Tipo 7"),
    "Type 8": ("Typ 8", "Type 8", "Tipo 8", "Tipo 8"),
    "Type 9": ("Typ 9", "Type 9", "Tipo 9", "Tipo 9"),
    "Type 10": ("Typ 10", "Type 10", "Tipo 10", "Tipo 10"),
    "Type 11": ("Typ 11", "Type 11", "Tipo 11", "Tipo 11"),
    "Type 12": ("Typ 12", "Type 12", "Tipo 12", "Tipo 12"),
    "Type 13": ("Typ 13", "Type 13", "Tipo 13", "Tipo 13"),
    "Type 14": ("Typ 14", "Type 14", "Tipo 14", "Tipo 14"),
    "Type 15": ("Typ 15", "Type 15", "Tipo 15", "Tipo 15"),
    "Type 16": ("Typ 16", "Type 16", "Tipo 16", "Tipo 16"),
    "Type 17": ("Typ 17", "Type 17", "Tipo 17", "Tipo 17"),
    "Type 18": ("Typ 18", "Type 18", "Tipo 18", "Tipo 18"),
    "Type 19": ("Typ 19", "Type 19", "Tipo 19", "Tipo 19"),
    "Type 20": ("Typ 20", "Type 20", "Tipo 20", "Tipo 20"),
    "Mottle amount": ("Fleckenmenge", "Quantit\u00e9 marbrure", "Cantidad de moteado", "Quantit\u00e0 chiazze"),
    "Paper 1": ("Papier 1", "Papier 1", "Papel 1", "Carta 1"),
    "Paper 2": ("Papier 2", "Papier 2", "Papel 2", "Carta 2"),
    "Paper 3": ("Papier 3", "Papier 3", "Papel 3", "Carta 3"),
    "Paper back": ("Papier Grund", "Papier fond", "Papel fondo", "Carta sfondo"),
    "Mottle": ("Flecken", "Marbrure", "Moteado", "Chiazze"),
    "Tint": ("T\u00f6nen", "Teinte", "Tinte", "Tinta"),
    "Ellipse kind": ("Ellipsenart", "Type d'ellipse", "Tipo de elipse", "Tipo di ellisse"),
    "Rainbow size": ("Regenbogengr\u00f6\u00dfe", "Taille arc-en-ciel", "Tama\u00f1o del arco\u00edris",
                     "Ampiezza arcobaleno"),
    "Start fade": ("Ausblendbeginn", "D\u00e9but du fondu", "Inicio del fundido", "Inizio sfumatura"),
    "Fade at top": ("Oben ausblenden", "Fondu en haut", "Fundido arriba", "Sfumatura in alto"),
    "Fade at bottom": ("Unten ausblenden", "Fondu en bas", "Fundido abajo", "Sfumatura in basso"),
    "Outside the mask": ("Au\u00dferhalb der Maske", "Hors du masque", "Fuera de la m\u00e1scara",
                         "Fuori dalla maschera"),
    "Inside the mask": ("Innerhalb der Maske", "Dans le masque", "Dentro de la m\u00e1scara", "Dentro la maschera"),
    "Mask area": ("Maskenbereich", "Zone du masque", "Zona de m\u00e1scara", "Area maschera"),
    "Add segment": ("Segment hinzuf\u00fcgen", "Ajouter segment", "A\u00f1adir segmento", "Aggiungi segmento"),
    "Render again": ("Neu berechnen", "Refaire le rendu", "Procesar de nuevo", "Elabora di nuovo"),
    "Dust size": ("Staubgr\u00f6\u00dfe", "Taille poudre", "Tama\u00f1o de polvo", "Dimensione polvere"),
    "Dust opacity": ("Staubdeckkraft", "Opacit\u00e9 poudre", "Opacidad de polvo", "Opacit\u00e0 polvere"),
    "Most dabs": ("H\u00f6chstzahl Tupfer", "Touches max.", "M\u00e1x. de toques", "Tocchi max."),
    "Size variation": ("Gr\u00f6\u00dfenvariation", "Variation taille", "Variaci\u00f3n de tama\u00f1o",
                       "Variazione dimensione"),
    "Opacity variation": ("Deckkraftvariation", "Variation opacit\u00e9", "Variaci\u00f3n de opacidad",
                          "Variazione opacit\u00e0"),
    "Colour variation": ("Farbvariation", "Variation couleur", "Variaci\u00f3n de color", "Variazione colore"),
    "Start density": ("Anfangsdichte", "Densit\u00e9 initiale", "Densidad inicial", "Densit\u00e0 iniziale"),
    "Sprite size": ("Funkengr\u00f6\u00dfe", "Taille \u00e9tincelle", "Tama\u00f1o de chispa", "Dimensione scintilla"),
    "Sprite opacity": ("Funkendeckkraft", "Opacit\u00e9 \u00e9tincelle", "Opacidad de chispa",
                       "Opacit\u00e0 scintilla"),
    "Sprite fade": ("Funken ausblenden", "Fondu \u00e9tincelle", "Fundido de chispa", "Sfumatura scintilla"),
    "Sprite start fade": ("Funkenausblendbeginn", "D\u00e9but fondu \u00e9tincelle", "Inicio fundido chispa",
                          "Inizio sfum. scintilla"),
    "Most sprites": ("H\u00f6chstzahl Funken", "\u00c9tincelles max.", "M\u00e1x. de chispas", "Scintille max."),
    "Size change": ("Gr\u00f6\u00dfen\u00e4nderung", "Variation de taille", "Cambio de tama\u00f1o", "Variazione dim."),
    "Opacity change": ("Deckkraft\u00e4nderung", "Variation d'opacit\u00e9", "Cambio de opacidad",
                       "Variazione opacit\u00e0"),
    "Sprite colour mix": ("Funken-Farbmischung", "M\u00e9lange couleur \u00e9tinc.", "Mezcla color chispa",
                          "Mix colore scintilla"),
    "Sprite density": ("Funkendichte", "Densit\u00e9 \u00e9tincelles", "Densidad de chispas", "Densit\u00e0 scintille"),
    "Sprite softness": ("Funkenweichheit", "Douceur \u00e9tincelle", "Suavidad de chispa", "Morbidezza scintilla"),
    "Glow opacity": ("Scheindeckkraft", "Opacit\u00e9 lueur", "Opacidad del halo", "Opacit\u00e0 bagliore"),
    "Glow softness": ("Scheinweichheit", "Douceur lueur", "Suavidad del halo", "Morbidezza bagliore"),
    "Curve colour": ("Kurvenfarbe", "Couleur courbe", "Color de curva", "Colore curva"),
    "Dust colour": ("Staubfarbe", "Couleur poudre", "Color de polvo", "Colore polvere"),
    "Sprite colour": ("Funkenfarbe", "Couleur \u00e9tincelle", "Color de chispa", "Colore scintilla"),
    "Glow colour": ("Scheinfarbe", "Couleur lueur", "Color del halo", "Colore bagliore"),
    "Dust ramp": ("Staubverlauf", "D\u00e9grad\u00e9 poudre", "Degradado de polvo", "Sfumatura polvere"),
    "Sprite ramp": ("Funkenverlauf", "D\u00e9grad\u00e9 \u00e9tincelle", "Degradado de chispa", "Sfumatura scintilla"),
    "Dot": ("Punkt", "Point", "Punto", "Punto"),
    "Star": ("Stern", "\u00c9toile", "Estrella", "Stella"),
    "Heart": ("Herz", "Coeur", "Coraz\u00f3n", "Cuore"),
    "Flake": ("Flocke", "Flocon", "Copo", "Fiocco"),
    "Dust shape": ("Staubform", "Forme poudre", "Forma del polvo", "Forma polvere"),
    "Ramp": ("Verlauf", "D\u00e9grad\u00e9", "Degradado", "Sfumatura"),
    "Dust colours": ("Staubfarben", "Couleurs poudre", "Colores del polvo", "Colori polvere"),
    "Sprite colours": ("Funkenfarben", "Couleurs \u00e9tincelles", "Colores de chispa", "Colori scintille"),
    "Sprite shape": ("Funkenform", "Forme \u00e9tincelle", "Forma de chispa", "Forma scintilla"),
    "Dust": ("Staub", "Poudre", "Polvo", "Polvere"),
    "Sprites": ("Funken", "\u00c9tincelles", "Chispas", "Scintille"),
    "Shape list": ("Formenliste", "Liste de formes", "Lista de formas", "Elenco forme"),
    "Brightness": ("Helligkeit", "Luminosit\u00e9", "Brillo", "Luminosit\u00e0"),
    "Saturation": ("S\u00e4ttigung", "Saturation", "Saturaci\u00f3n", "Saturazione"),
    "Hue": ("Farbton", "Teinte", "Tono", "Tonalit\u00e0"),
    "Red": ("Rot", "Rouge", "Rojo", "Rosso"),
    "Green": ("Gr\u00fcn", "Vert", "Verde", "Verde"),
    "Blue": ("Blau", "Bleu", "Azul", "Blu"),
    "Lightness": ("Helligkeit", "Clart\u00e9", "Luminosidad", "Chiarezza"),
    "Outside the selection": ("Au\u00dferhalb der Auswahl", "Hors de la s\u00e9lection", "Fuera de la selecci\u00f3n",
                              "Fuori dalla selezione"),
    "Inside the selection": ("Innerhalb der Auswahl", "Dans la s\u00e9lection", "Dentro de la selecci\u00f3n",
                             "Dentro la selezione"),
    "Whole picture": ("Ganzes Bild", "Toute l'image", "Toda la imagen", "Tutta l'immagine"),
    "Applies to": ("Wirkt auf", "S'applique \u00e0", "Se aplica a", "Si applica a"),
    "Selection opacity": ("Auswahldeckkraft", "Opacit\u00e9 s\u00e9lection", "Opacidad de selecci\u00f3n",
                          "Opacit\u00e0 selezione"),
    "Tolerance": ("Toleranz", "Tol\u00e9rance", "Tolerancia", "Tolleranza"),
    "Anti-alias": ("Gl\u00e4tten", "Lissage", "Suavizado", "Anti-alias"),
    "Smooth edge": ("Kante gl\u00e4tten", "Lisser le bord", "Suavizar borde", "Bordo morbido"),
    "Retract": ("Zusammenziehen", "Contracter", "Contraer", "Contrai"),
    "Show layers above": ("Obere Ebenen zeigen", "Afficher calques au-dessus", "Mostrar capas superiores",
                          "Mostra livelli superiori"),
    "Starts from": ("Beginnt mit", "Part de", "Empieza con", "Parte da"),
    "Selection below": ("Auswahl darunter", "S\u00e9lection dessous", "Selecci\u00f3n debajo", "Selezione sotto"),
    "Inverted": ("Umgekehrt", "Invers\u00e9e", "Invertida", "Invertita"),
    "Nothing": ("Nichts", "Rien", "Nada", "Niente"),
    "Mask layer": ("Maskenebene", "Calque masque", "Capa de m\u00e1scara", "Livello maschera"),
    "Choose picture": ("Bild w\u00e4hlen", "Choisir l'image", "Elegir imagen", "Scegli immagine"),
    "Picture source": ("Bildquelle", "Source de l'image", "Origen de la imagen", "Origine immagine"),
}


# Texts of one control that a shorter or plainer word fits better than the one the same English takes
# elsewhere, by string id; same columns.
FITTED = {
    "TbRc": ("Rechteck", "Rect.", "Rect.", "Rett."),
    "TbRr": ("Rund", "Arrondi", "Redond.", "Arrot."),
    "TbLa": ("Lasso", "Lasso", "Lazo", "Lazo"),
    "TbPl": ("Polygon", "Polygone", "Pol\u00edgono", "Poligono"),
    "TbWa": ("Zauberst.", "Baguette", "Varita", "Bacchetta"),
    "TbIv": ("Umkehr.", "Inverser", "Invertir", "Inverti"),
    "KBde": ("L\u00f6schen", "Supprimer", "Eliminar", "Elimina"),
    "LyDl": ("L\u00f6schen", "Supprimer", "Eliminar", "Elimina"),
    "PrSa": ("Speichern als...", "Enreg. sous...", "Guardar como...", "Salva come..."),
    "TbDk": ("Dunkel", "Sombre", "Oscuro", "Scuro"),
    "TbEd": ("\u00c4ndern", "\u00c9diter", "Editar", "Modifica"),
    "TbPi": ("Bild", "Image", "Imagen", "Foto"),
    "TbPk": ("Holen", "Prendre", "Tomar", "Prendi"),
    "TbSr": ("Quelle", "Source", "Origen", "Origine"),
    "TbUd": ("Hell", "Clair", "Claro", "Chiaro"),
    "TbZo": ("Zoom", "Loupe", "Zoom", "Zoom"),
}

# (file, column) in the order of 'STR1' to 'STR4'.
TABLES = [("Espanol.iqs", 2), ("Deutsch.iqs", 0), ("Italiano.iqs", 3), ("Francais.iqs", 1)]

assert not set(WORDS) & set(PANEL_WORDS), "a text is translated twice"
FITTED_BY_VALUE = {int.from_bytes(code.encode("latin-1"), "big"): texts for code, texts in FITTED.items()}

LINE = re.compile(r'^(\S+) (?:"(.*)"|(\S*))$')


def entries(master):
    """The (id token, text) of each entry, in order, and the head and tail lines."""
    lines = master.split("\r\n")
    head, body, tail = lines[:2], [], []
    for i, line in enumerate(lines[2:], 2):
        if line == "Done":
            tail = lines[i:]
            break
        m = LINE.match(line)
        if not m:
            raise SystemExit("cannot read line %d: %r" % (i + 1, line))
        body.append((m.group(1), m.group(2) if m.group(2) is not None else m.group(3)))
    return head, body, tail


def id_value(token):
    if token.startswith("'"):
        token = token[1:-1]
    if token.isdigit() and len(token) != 4:
        return int(token)
    return int.from_bytes(token.encode("latin-1"), "big")


def id_token(value):
    chars = value.to_bytes(4, "big").decode("latin-1")
    if all(c.isascii() and c.isalpha() for c in chars):
        return chars
    if all(c.isascii() and c.isprintable() and c not in " '" for c in chars):
        return "'" + chars + "'"
    return str(value)


def text_token(text):
    return text if text and all(c.isascii() and c.isalnum() for c in text) else '"%s"' % text


def translated(value, text, column):
    fitted = FITTED_BY_VALUE.get(value)
    if fitted:
        return fitted[column]
    words = WORDS.get(text) or PANEL_WORDS.get(text)
    return words[column] if words else text


# The first line of a table the script writes (the reader skips its text); the master keeps its own.
GENERATED_HEAD = 'IQST "Written by %s, not by hand {digest}" Version(1.31)' % SCRIPT


def table(head, body, tail, generated_head=False):
    out = list(head[1:] if generated_head else head)
    for value, text in sorted(body, key=lambda e: e[0]):
        out.append("%s %s" % (id_token(value), text_token(text)))
    out += tail
    text = "\r\n".join(out)
    if not generated_head:
        return text.encode("latin-1")
    # The first line ends in CR LF as the others do; the digest covers what follows it.
    return generated.text(GENERATED_HEAD + "\r", text).encode("latin-1")


def main():
    with open(os.path.join(FOLDER, "English.iqs"), "rb") as f:
        master = f.read().decode("latin-1")
    head, body, tail = entries(master)
    body = [(id_value(code), text) for code, text in body]
    out = generated.Outputs(ROOT, SCRIPT, sys.argv[1:])
    folder = os.path.relpath(FOLDER, ROOT)
    out.add(os.path.join(folder, "English.iqs"), table(head, body, tail), marked=False)
    for name, column in TABLES:
        out.add(os.path.join(folder, name), table(head, [(v, translated(v, t, column)) for v, t in body], tail, True))
    status = out.finish()
    if status == 0 and not out.check:
        print("wrote %d tables of %d entries to %s" % (len(TABLES) + 1, len(body), FOLDER))
    return status


if __name__ == "__main__":
    sys.exit(main())
