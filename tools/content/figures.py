"""Authored placeholder catalogue of Velmora: invented figures and texts.

Every person, place, date, song, book and organisation here is fictional. A deployment replaces this
catalogue with its own; these records exist so that every field of a record is exercised.
"""

PORTAL_HOST = "https://vevevivorurodu.example.org"
SITE = "https://velmora.example.org"

# (number, display name, first name, dates, place, colour, two biography sentences)
FIGURES = [
    (1, "Amara Lindqvist-Oduya", "Amara", "1821 - 1893", "Harrowgate, Velmoran Coast", "#b5651d",
     "Amara Lindqvist-Oduya ran the first free lending library of the Velmoran Coast. "
     "She taught dockworkers to read by lamplight and kept the harbour records safe through the great flood."),
    (2, "Tobiah Renwick", "Tobiah", "1840 - 1911", "Millbrook Vale", "#3a6ea5",
     "Tobiah Renwick was a surveyor who mapped the hill roads of Millbrook Vale. "
     "His hand-drawn charts guided relief wagons through three hard winters."),
    (4, "Sefa Marlowe-Quist", "Sefa", "1852 - 1920", "Eastmere Docks", "#7a4ea3",
     "Sefa Marlowe-Quist organised the Eastmere ferry workers into a mutual aid society. "
     "Her ledgers show every coin the society lent and every family it helped."),
    (5, "Ilario Bastendorf", "Ilario", "1798 - 1866", "Cinder Hollow", "#a33a3a",
     "Ilario Bastendorf was a glassblower whose lenses brought the stars closer to Cinder Hollow. "
     "He built a public telescope on the town hall roof and opened it every clear night."),
    (6, "Noor Achterberg", "Noor", "1877 - 1949", "Velmora City", "#2e8b57",
     "Noor Achterberg founded a night school for seamstresses in Velmora City. "
     "Many of her students went on to open workshops of their own."),
    (7, "Casimir Oyelaran", "Casimir", "1863 - 1930", "Port Adelin", "#c28b2c",
     "Casimir Oyelaran was a printer who published the first newspaper in the Velmoran tongue. "
     "He set every letter by hand and delivered the paper himself."),
    (8, "Wren Halloway", "Wren", "1889 - 1972", "The Saltmarsh", "#4f7f8f",
     "Wren Halloway charted the tides of the Saltmarsh and warned villages of storm surges. "
     "Her signal lanterns are still kept lit on the dykes."),
    (9, "Dagny Osei-Falk", "Dagny", "1901 - 1988", "Brightwater", "#8f4f6f",
     "Dagny Osei-Falk was a composer whose songs were sung at every Brightwater harvest. "
     "She collected the old work songs of the valley before they were forgotten."),
    (10, "Emeric Tanaka-Hale", "Emeric", "1835 - 1902", "Greyfold Pass", "#5f6f2f",
     "Emeric Tanaka-Hale kept the mountain shelter at Greyfold Pass for forty years. "
     "Travellers wrote of his soup, his stories and his stubborn mule."),
    (11, "Liesl Abernathy", "Liesl", "1912 - 1999", "Copperline", "#b84a1b",
     "Liesl Abernathy was a mining engineer who made the Copperline tunnels safe. "
     "She designed the air shafts that the miners called her lungs of the hill."),
    (12, "Orrin Vasquez-Bell", "Orrin", "1780 - 1851", "Old Velmora", "#6b5b95",
     "Orrin Vasquez-Bell was a clockmaker who built the tower clock of Old Velmora. "
     "The clock has kept time for two centuries with only his original gears."),
    (13, "Maelis Fonteyn", "Maelis", "1895 - 1961", "Lindenshore", "#1f7a8c",
     "Maelis Fonteyn was a doctor who rode a bicycle to every farm on the Lindenshore. "
     "She carried medicine in one basket and seed packets in the other."),
    (14, "Joaquin Strand", "Joaquin", "1848 - 1915", "Hollin Ford", "#9c6644",
     "Joaquin Strand built the stone bridge at Hollin Ford with his neighbours. "
     "It took eleven summers and not one stone has moved since."),
    (15, "Runa Mbeki-Holt", "Runa", "1926 - 2004", "Fernhollow", "#386641",
     "Runa Mbeki-Holt planted the orchards of Fernhollow on land the mills had left bare. "
     "Each tree carries a small tag with the name of the child who helped plant it."),
    (16, "Anselm Kovac", "Anselm", "1869 - 1944", "Stillwater Quay", "#3d405b",
     "Anselm Kovac was a photographer who recorded daily life on Stillwater Quay. "
     "His glass plates show fishers, bakers and children at play."),
    (17, "Thandiwe Sorensen", "Thandiwe", "1904 - 1990", "Northreach", "#81b29a",
     "Thandiwe Sorensen led the Northreach choir through the lean years. "
     "The choir sang in every village hall that would have them and shared whatever they were paid."),
    (18, "Piet Okonkwo-Lind", "Piet", "1858 - 1923", "Marrow Heath", "#e07a5f",
     "Piet Okonkwo-Lind was a beekeeper who wrote a handbook for the farmers of Marrow Heath. "
     "His hives gave the heath its name for honey."),
    (19, "Ysolde Carrick", "Ysolde", "1930 - 2011", "Velmora City", "#f2cc8f",
     "Ysolde Carrick was a radio host whose evening programme connected listeners across the coast. "
     "She read letters from the audience and answered every one."),
    (20, "Bram Adeyemi", "Bram", "1815 - 1879", "Kettle Reach", "#6d597a",
     "Bram Adeyemi was a boatbuilder who designed the flat-bottomed barges of Kettle Reach. "
     "His barges carried grain down the river for a hundred years."),
    (21, "Odile Thorsen-Mwangi", "Odile", "1884 - 1958", "Glass Harbour", "#b56576",
     "Odile Thorsen-Mwangi was a teacher who started the travelling school of Glass Harbour. "
     "Her school was a cart, a chalkboard and a crate of books."),
    (22, "Hesper Vale", "Hesper", "1872 - 1940", "Ravenscar", "#355070",
     "Hesper Vale was a painter whose murals cover the walls of the Ravenscar market. "
     "She painted the faces of the traders who sold there."),
    (23, "The Village of Ashcombe", "Ashcombe", "founded 1702", "Ashcombe Downs", "#a98467",
     "Ashcombe is a village of weavers and shepherds that kept its common land for three centuries. "
     "Its houses were built around a single old oak tree."),
    (24, "The Lantern Keepers", "Lantern Keepers", "1950 - today", "The Velmoran Coast", "#e9c46a",
     "The Lantern Keepers are a group of volunteers who tend the old coastal lights. "
     "They meet every winter solstice to light every lantern at once."),
]

KIND = {23: "village", 24: "group"}
PORTALS = {8, 9, 10, 11}
BOTH_ARTIFACTS = {1, 2, 4, 5, 6, 7, 9, 13, 17, 22, 23}
ONE_ARTIFACT = {8, 10, 14, 18, 21, 24}
NO_ZOOMIN = {15, 20, 12, 16}
CORVANE = {11, 16, 19}
EMPTY_PLAYLIST = {15, 16, 20}
BARE = {15, 20}                       # biography only: no artifacts, zoom-in or lists
PROMPT_AFTER_PLACED = {7: 1, 13: 2, 21: 3}
NO_NARRATION = {12}                   # the downloaded clip is the placeholder clip
LEARN_AUDIO_FALLBACK = {5}            # a downloaded monument that also carries its own narration
PORTAL_BIO_LINK = {9}                 # bio link points at the web portal
NO_BIO_LINK = {14}
BUILT_IN = {1, 2}
LEVITATE = {4, 6, 14, 20}
EFFECTS = {5, 7, 12, 17, 22, 24}      # effects timeline
QUILL = {7, 17, 22}                   # painted-frame animations
SPINNERS = {5, 12, 24}                # particle spinners
IMAGE_MAKER_SCALE = {23: 0.12, 24: 0.25}


def name_of(n):
    return "Monument%02d" % n


def label_of(n):
    return "monument%02d" % n


ARTIFACT_NOUNS = ["lantern", "ledger", "compass", "lens", "thimble", "printing block", "tide table",
                  "song book", "walking stick", "miner's lamp", "pocket watch", "medicine case",
                  "mason's chisel", "pruning knife", "glass plate", "choir badge", "honey jar",
                  "microphone", "barge model", "chalkboard", "paint brush", "weaving shuttle",
                  "lantern key"]

SONGS = [("The Harbour Lights", "Tide Song"), ("Mira Okafor", "Lamplighter"), ("Fennick & Rowe", "Salt Road"),
         ("The Vale Singers", "Old Bridge"), ("Juno Thale", "North Wind"), ("Corrin Bay Band", "Ferry Home"),
         ("Aster Quill", "Paper Boats"), ("The Marrow Trio", "Honey and Smoke")]


def artifact_link(n, i):
    return "%s/artifacts/%s-%d" % (SITE, label_of(n), i)


def bio_link(n):
    if n in PORTAL_BIO_LINK:
        return "%s/figures/%s" % (PORTAL_HOST, label_of(n))
    if n in NO_BIO_LINK:
        return ""
    return "%s/figures/%s" % (SITE, label_of(n))


def knowledge(n, kind, count):
    """Reading (book), listening (podcast) or watching (watch) entries; some without link or QR code."""
    entries = []
    for i in range(count):
        slug = "%s_%s%d" % (name_of(n), kind, i + 1)
        has_link = (n + i) % 3 != 0
        link = "%s/%s/%s-%d" % (SITE, kind, label_of(n), i + 1) if has_link else ""
        entries.append({
            "slug": slug,
            "title": {"book": "A History of %s", "podcast": "Voices of %s", "watch": "Walking %s"}[kind]
                     % FIGURE_BY_N[n][4].split(",")[0] + ("" if i == 0 else " (part %d)" % (i + 1)),
            "description": {"book": "An invented book about the people of %s.",
                            "podcast": "An invented podcast episode recorded in %s.",
                            "watch": "An invented short film shot around %s."}[kind] % FIGURE_BY_N[n][4],
            "link": link,
            "qr": has_link and (n + i) % 2 == 0,
        })
    return entries


FIGURE_BY_N = {f[0]: f for f in FIGURES}


def records():
    """The 23 records as plain dictionaries (plus generator-only keys starting with '+')."""
    out = []
    for (n, name, first, date, place, colour, bio) in FIGURES:
        bare = n in BARE
        both = n in BOTH_ARTIFACTS and not bare
        one = n in ONE_ARTIFACT and not bare
        noun1 = ARTIFACT_NOUNS[(n - 1) % len(ARTIFACT_NOUNS)]
        noun2 = ARTIFACT_NOUNS[(n + 6) % len(ARTIFACT_NOUNS)]
        rec = {
            "+n": n, "+colour": colour, "+kind": KIND.get(n, "statue"), "+bio": bio,
            "_isCorvane": n in CORVANE,
            "_assetLabelReference": label_of(n),
            "_id": 100 + n,
            "_name": name,
            "_date": date,
            "_location": place,
            "_description": bio + " This is placeholder text; the real biography comes with a deployment.",
            "_bioLink": bio_link(n),
            "_artifactText1": ("The %s of %s, kept by the town museum." % (noun1, first)) if (both or one) else "",
            "_promptText1": ("What would you keep to remember your own work?" if (both or one) else ""),
            "_artifactLink1": artifact_link(n, 1) if (both or one) else "",
            "_artifactText2": ("A %s that belonged to a friend of %s." % (noun2, first)) if both else "",
            "_promptText2": ("Who in your life would you thank with a gift like this?" if both else ""),
            "_artifactLink2": artifact_link(n, 2) if both else "",
            "_zoominText": "" if (bare or n in NO_ZOOMIN) else
                           "Look closely at the hands: the sculptor modelled them on %s's working tools." % first,
            "_firstName": first,
            "_playlist": [] if (bare or n in EMPTY_PLAYLIST) else
                         [{"ArtistName": SONGS[(n + k) % len(SONGS)][0], "SongTitle": SONGS[(n + k) % len(SONGS)][1]}
                          for k in range(2 + n % 3)],
            "_spotifyLink": "" if bare else "https://music.example.com/playlist/velmora-%s" % label_of(n),
            "+book": [] if bare else knowledge(n, "book", 1 + n % 2),
            "+podcast": [] if bare or n % 4 == 0 else knowledge(n, "podcast", 1),
            "+watch": [] if bare or n % 3 == 0 else knowledge(n, "watch", 1 + (n % 5 == 0)),
            "+involved": [] if bare else [
                {"slug": "coastal-archive", "Header": "Volunteer with the Coastal Archive",
                 "BodyText": "Help sort letters, maps and photographs from the towns of the coast.",
                 "Link": "%s/involved/coastal-archive" % SITE},
                {"slug": "story-circle", "Header": "Join a Story Circle",
                 "BodyText": "Share the history of your own street at a monthly evening meeting.",
                 "Link": "%s/involved/story-circle?figure=%s" % (SITE, label_of(n))},
            ][: 1 + n % 2],
            "GetInvolvedTagLine": "" if bare else "Carry %s's work forward" % first,
            "_isLoadingPromptAfterPlaced": n in PROMPT_AFTER_PLACED,
            "_loadingPromptIndex": PROMPT_AFTER_PLACED.get(n, 0),
        }
        out.append(rec)
    return out
