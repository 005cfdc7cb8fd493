#!/usr/bin/env python3
"""Writes the four other interface languages' string tables beside the English one.

resources/Orvelle/Strings/English.iqs ('STRS') is the master: every id it holds is written to Deutsch.iqs
('STR2'), Francais.iqs ('STR4'), Espanol.iqs ('STR1') and Italiano.iqs ('STR3'), all five (the master too)
in the form the program writes a table back: ids in ascending order, an id of letters alone and a text
of one plain word without quotes, other ids quoted or, when not printable, as their number. A text
of the tables below is translated; any other keeps its English words (effect and file-format names,
messages not yet translated), so every table holds every id the program uses. The language names stay
as each language names itself. Deterministic: the same master gives the same tables.

    python3 scripts/make_strings.py [repository root]
"""
import os
import re
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
FOLDER = os.path.join(ROOT, "resources", "Orvelle", "Strings")

# Columns: German, French, Spanish, Italian.
WORDS = {
    "File": ("Datei", "Fichier", "Archivo", "File"),
    "Edit": ("Bearbeiten", "\u00c9dition", "Editar", "Modifica"),
    "Window": ("Fenster", "Fen\u00eatre", "Ventana", "Finestra"),
    "Help": ("Hilfe", "Aide", "Ayuda", "Aiuto"),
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
    "Do not ask again": ("Nicht mehr fragen", "Ne plus demander", "No volver a preguntar", "Non chiedere pi\u00f9"),
    "Rename layer": ("Ebene umbenennen", "Renommer le calque", "Cambiar el nombre de la capa", "Rinomina livello"),
    "New layer": ("Neue Ebene", "Nouveau calque", "Nueva capa", "Nuovo livello"),
    "Mask": ("Maske", "Masque", "M\u00e1scara", "Maschera"),
    "Picture": ("Bild", "Image", "Imagen", "Immagine"),
    "Colour": ("Farbe", "Couleur", "Color", "Colore"),
    "Opacity": ("Deckkraft", "Opacit\u00e9", "Opacidad", "Opacit\u00e0"),
    "Presets": ("Vorgaben", "Pr\u00e9r\u00e9glages", "Ajustes", "Preimpostazioni"),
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
    "Slate skin": ("Schiefergraue Oberfl\u00e4che", "Th\u00e8me ardoise", "Tema pizarra", "Tema ardesia"),
    "More colours...": ("Weitere Farben...", "Autres couleurs...", "M\u00e1s colores...", "Altri colori..."),
    "About...": ("\u00dcber...", "\u00c0 propos...", "Acerca de...", "Informazioni..."),
    "Thanks...": ("Dank...", "Remerciements...", "Agradecimientos...", "Ringraziamenti..."),
    "Thanks": ("Dank", "Remerciements", "Agradecimientos", "Ringraziamenti"),
    "Click a colour to tint the interface.": (
        "Klicken Sie auf eine Farbe, um die Oberfl\u00e4che zu t\u00f6nen.",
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
    "Add": ("Neu", "Ajout", "A\u00f1adir", "Nuovo"),
    "Corner": ("Ecke", "Coin", "Esquina", "Angolo"),
    "Delete": ("L\u00f6schen", "Suppr.", "Borrar", "Elimina"),
    "Erase": ("Radieren", "Gomme", "Borrar", "Gomma"),
    "Fades": ("Verlauf", "Fondus", "Fundidos", "Sfumature"),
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
    "Remove presets": ("Vorgaben entfernen", "Supprimer les pr\u00e9r\u00e9glages", "Quitar ajustes",
                       "Rimuovi preimpostazioni"),
}

# (file, column) in the order of 'STR1' to 'STR4'.
TABLES = [("Espanol.iqs", 2), ("Deutsch.iqs", 0), ("Italiano.iqs", 3), ("Francais.iqs", 1)]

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


def write(name, head, body, tail):
    out = list(head)
    for value, text in sorted(body, key=lambda e: e[0]):
        out.append("%s %s" % (id_token(value), text_token(text)))
    out += tail
    with open(os.path.join(FOLDER, name), "wb") as f:
        f.write("\r\n".join(out).encode("latin-1"))


def main():
    with open(os.path.join(FOLDER, "English.iqs"), "rb") as f:
        master = f.read().decode("latin-1")
    head, body, tail = entries(master)
    body = [(id_value(code), text) for code, text in body]
    write("English.iqs", head, body, tail)
    for name, column in TABLES:
        write(name, head, [(v, WORDS[t][column] if t in WORDS else t) for v, t in body], tail)
    print("wrote %d tables of %d entries to %s" % (len(TABLES) + 1, len(body), FOLDER))


if __name__ == "__main__":
    main()
