#include "hints/HintSetting.h"

#include "engine/Log.h"
#include "frame/Initializer.h"

ENGINE_REGISTER_COMPONENT(HintSetting);

// Used unchanged on a Japanese device.
const std::map<int32_t, HintSettingBase> HintSetting::hintSetting = {
    {1, {"木箱の横にあるものを調べましょう。",
          "袋の中から「冷めた肉まん」を入手し、ティッシュをどかして「乾電池」を入手したら台座に使いましょう。",
          "台座の謎は床の色と合わせます。答えは「上：黄色」「右：赤色」「下：緑色」「左：青色」です。"}},
    {2, {"動力室の電波の悪いモニターを何とかしましょう。",
          "エントランスに解決できるものがあります。",
          "右側にある丸い物体から「アンテナ」を入手し、電波の悪いモニターに使用しましょう。"}},
    {3, {"モニターは2つあります。",
          "エントランスの扉にも、暗号があります。2つのモニターを比べてみましょう。",
          "暗号の文字の翻訳が「ウチュウキチニクマン」です。その要領で扉の暗号をみると「ニクキュウ」になります。"}},
    {4, {"実験室の左奥にポストのような機械があります。",
          "エントランスにあるモニター台の左側のフタをタップして開けましょう。",
          "実験室のワゴンから「鉄の板」を入手します。実験室のポストのような機械に「鍵の設計図」「鉄の板」の順番で使用しましょう。"}},
    {5, {"カギがかかっている場所がないか調べましょう。",
          "エントランスのショーケースに「カギ」を使用しましょう。",
          "アイテム「石板」を動力室の左側に使いましょう。"}},
    {6, {"2階の食堂に行ってから、実験室に行きましょう。",
          "実験室の床から「ボタン」を入手し、食堂のレンジに使いましょう。宇宙人が食べていた食事は？",
          "レンジの扉を開けて「冷めた肉まん」を使用すると「温かい肉まん」を入手できます。テーブルのセイロに使いましょう。"}},
    {7, {"実験室の右奥にある棚の謎を解きましょう。",
          "縦3つ、横3つの物はどこかの部屋にありませんでしたか？",
          "2階の寝室のベッドを見て解く謎です。真ん中を起点として「左上・右上・中央・下・右下」を緑にします。ガラス扉が開くのでアイテムを入手しましょう。"}},
    {8, {"高い位置の物を打ち落としましょう。",
          "いろいろな物がぶら下がっている部屋はありませんでしたか？",
          "2階の寝室に行き、右から2つ目の土星に「レーザーガン」を使用しましょう。"}},
    {9, {"土星のオブジェをどこかに使いましょう。",
          "通路のモニター台に「土星のオブジェ」を使うと謎が解けるようになります。土星のマークがどこかの部屋にあるので探しましょう。",
          "2階の食堂の食器を見て解く謎です。左から「上下・右上と左下・左右・右下と左上」に輪が来るようにします。台下が開くので、アイテムを入手しましょう。"}},
    {10, {"石板を使いましょう。",
          "アイテム「石板」を動力室の右側に使いましょう。",
          "3階の操縦室のレバーの間に「カギ」があるので入手しましょう。"}},
    {11, {"2階の寝室に行きましょう。",
          "床下収納庫にカギを使用し、「望遠鏡」を入手します。",
          "寝室の右側に望遠鏡の台があるので、望遠鏡を使用すると窓の外が拡大できるようになります。"}},
    {12, {"望遠鏡で外の惑星をよく見よう。",
          "惑星のクレーターの大きさと、クレーターの周りに注目しましょう。",
          "1階の動力室、壁にある謎を解きます。惑星のクレーターに書かれたアルファベットが反転していました。答えは「UFO」です。"}},
    {13, {"1階の宝物庫の工具入れから「ドライバー」を入手しましょう。",
          "謎のパネルがビスで止まっていた場所があります。",
          "1階の動力室、壁にある謎のビスに「ドライバー」を使用しましょう。"}},
    {14, {"ドライバーを使える場所は全部で2か所です。",
          "アイテム欄で「ドライバー」を拡大し、持ち手をタップするとブラスマイナスを変えれます。",
          "1階の動力室、中央の動力炉にマイナスドライバーを使いましょう。レバーは、プラスドライバーで外した場所で使います。差したレバーは、タップして倒しましょう。"}},
    {15, {"1階の宝物庫に行きましょう。",
          "2つのアイテムが入手できます。",
          "木箱の側で浮かんでいる物と、ねずみからアイテムを入手する事ができます。"}},
    {16, {"暗号の紙は白い部分に注目してみます。",
          "暗号の紙は数字が4つ書かれています。",
          "暗号の紙は「9413」です。通路にあるモニターの謎の答えになります。"}},
    {17, {"通路の奥の扉にある謎を解きましょう。",
          "緑色のボタンに注目して、他の部屋を探しましょう。",
          "実験室の4体の動物を見て答える謎です。答えは「左：2段階下げる」「左から2番目：1番下」「右から2番目：1段階下げる」「右：3段階下げる」です。"}},
    {18, {"格納庫の右の扉から「ブラックライト」を入手しましょう。",
          "ライトのようなマークをどこかの壁に見ませんでしたか？",
          "地下1階の倉庫の壁に「ブラックライト」を使用します。操縦室のレバーを「右・左・左・右・左」の順でタップしましょう。"}},
    {19, {"石板がまだ全部そろっていないようです。",
          "1階の実験室に行きましょう。",
          "「石板の設計図」「隕石」の順番でポストのような機械に使い、「石板」を入手しましょう。その「石板」は1階の動力室の中央、動力炉の前に使いましょう。"}},
    {20, {"3階の操縦室の窓に、ロケットが飛んでいます。",
          "ロケットに書かれたマークに見覚えはありませんか？",
          "1階のエントランスと動力室にあるモニターを見て、実験室の大きい猫の培養液にある謎を解きます。答えは「チキュウ」です。2階の格納庫から脱出しましょう。"}},
};

// The same hints in English. Room names are those of the play screen. The
// kana answers are told by the places of their letters on the entrance
// hall's monitor (ウチュウキチ on the top line, ニクマン below), so that an
// English player can match shapes without reading kana; they must change if
// that monitor ever does.
const std::map<int32_t, HintSettingBase> HintSetting::hintSetting_Overseas = {
    {1, {"Look into what is beside the wooden crates.",
         "Take the \"Cold meat bun\" out of the bag, move the tissue aside to get the \"Battery\", then use it "
         "on the pedestal.",
         "The pedestal's puzzle matches the colours of the floor. The answer is \"Top: yellow\", \"Right: red\", "
         "\"Bottom: green\", \"Left: blue\"."}},
    {2, {"Do something about the monitor with bad reception in the Power Room.",
         "Something in the Entrance Hall can fix it.",
         "In the Entrance Hall, get the \"Antenna\" from the round object on the right, and use it on the monitor "
         "with bad reception."}},
    {3, {"There are two monitors.",
         "The door of the Entrance Hall has a code too. Compare the two monitors.",
         "The code's letters translate as \"U-CHU-U-KI-CHI NI-KU-MA-N\" (space base meat bun). Read the door's "
         "code the same way and it says \"NI-KU-KYU-U\" (paw pads): the 7th, 8th, 5th, 3rd and 1st letters of the "
         "monitor, counting the top line first. Set the panels to those kana."}},
    {4, {"At the back left of the Laboratory there is a machine that looks like a postbox.",
         "Tap the lid on the left side of the monitor stand in the Entrance Hall to open it.",
         "Get the \"Iron\" from the wagon in the Laboratory. Use the \"Key blueprint\" and then the \"Iron\" on "
         "the postbox-like machine in the Laboratory."}},
    {5, {"Look for a place that is locked.",
         "Use the \"Key\" on the showcase in the Entrance Hall.",
         "Use the \"Stone plate\" on the left side of the Power Room."}},
    {6, {"Go to the Dining Room on 2F, then go to the Laboratory.",
         "Get the \"Button\" from the Laboratory floor and use it on the microwave in the Dining Room. What were "
         "the aliens eating?",
         "Open the microwave's door and use the \"Cold meat bun\" to get the \"Warm meat bun\". Use it on the "
         "steamer on the table."}},
    {7, {"Solve the puzzle of the shelf at the back right of the Laboratory.",
         "Have you seen something three across and three down in one of the rooms?",
         "The puzzle is solved by looking at the bed in the Bedroom on 2F. Make the top left, top right, "
         "centre, bottom middle and bottom right squares green. The glass door opens: take the item."}},
    {8, {"Shoot down something high up.",
         "Was there a room with all sorts of things hanging down?",
         "Go to the Bedroom on 2F and use the \"Laser gun\" on the second Saturn from the right."}},
    {9, {"Use the Saturn ornament somewhere.",
         "Use the \"Saturn ornament\" on the monitor stand in the Corridor and the puzzle can be solved. There "
         "is a Saturn mark in one of the rooms: look for it.",
         "The puzzle is solved by looking at the dishes in the Dining Room on 2F. From the left, turn the rings "
         "to \"top and bottom\", \"upper right and lower left\", \"left and right\", \"lower right and upper "
         "left\". The stand opens underneath: take the item."}},
    {10, {"Use the stone plate.",
          "Use the \"Stone plate\" on the right side of the Power Room.",
          "There is a \"Key\" between the levers in the Cockpit on 3F: take it."}},
    {11, {"Go to the Bedroom on 2F.",
          "Use the key on the storage under the floor and get the \"Telescope\".",
          "There is a stand for the telescope on the right side of the Bedroom. Put the telescope on it and "
          "you can zoom in on what is outside the window."}},
    {12, {"Take a good look at the planet outside through the telescope.",
          "Look at the sizes of the planet's craters and at what is around them.",
          "Solve the puzzle on the wall of the Power Room on 1F. The letters by the planet's craters were "
          "mirrored. The answer is \"UFO\"."}},
    {13, {"Get the \"Screwdriver\" from the tool box in the Treasure Room on 1F.",
          "There is a place where a mysterious panel is held by screws.",
          "Use the \"Screwdriver\" on the screws of the mysterious panel on the wall of the Power Room on 1F."}},
    {14, {"There are two places in all where the screwdriver can be used.",
          "Enlarge the \"Screwdriver\" in the bag and tap its handle to switch between plus and minus.",
          "Use the minus screwdriver on the reactor in the middle of the Power Room on 1F. The lever goes where "
          "you took the panel off with the plus screwdriver. Once the lever is in, tap it to pull it down."}},
    {15, {"Go to the Treasure Room on 1F.",
          "There are two items to get.",
          "You can get items from the thing floating beside the wooden box and from the mouse."}},
    {16, {"Look closely at the white parts of the code paper.",
          "Four numbers are written on the code paper.",
          "The code paper says \"9413\". It is the answer to the puzzle of the monitor in the Corridor."}},
    {17, {"Solve the puzzle of the door at the far end of the Corridor.",
          "Look at the green buttons, and search the other rooms.",
          "Answer it by looking at the four animals in the Laboratory. The answer is \"Left: down two steps\", "
          "\"Second from the left: all the way down\", \"Second from the right: down one step\", \"Right: down "
          "three steps\"."}},
    {18, {"Get the \"Black light\" from behind the right door of the Hangar.",
          "Have you seen a mark like a light on a wall somewhere?",
          "Use the \"Black light\" on the wall of the Storage Room on B1F. Then tap the levers in the Cockpit in "
          "the order \"right, left, left, right, left\"."}},
    {19, {"It seems the stone plates are not all together yet.",
          "Go to the Laboratory on 1F.",
          "Use the \"Stone plate blueprint\" and then the \"Meteorite\" on the postbox-like machine to get the "
          "\"Stone plate\". Use that \"Stone plate\" in front of the reactor in the middle of the Power Room "
          "on 1F."}},
    {20, {"A rocket is flying past the window of the Cockpit on 3F.",
          "Does the mark on the rocket look familiar?",
          "Read it with the monitors of the Entrance Hall and the Power Room on 1F, and solve the puzzle of the big "
          "cat's capsule of culture liquid in the Laboratory. The answer is \"CHI-KYU-U\" (Earth): the 2nd, 5th, "
          "3rd and 1st letters of the monitor, counting the top line first. Then escape from the Hangar on 2F."}},
};

HintSettingBase HintSetting::GetHintData(int32_t hintID) {
    if (!Initializer::IsJapanese()) {
        const auto overseas = hintSetting_Overseas.find(hintID);
        if (overseas != hintSetting_Overseas.end()) return overseas->second;
    }
    const auto japanese = hintSetting.find(hintID);
    if (japanese != hintSetting.end()) return japanese->second;
    engine::Log("Tester no hint number " + std::to_string(hintID));
    return {};
}
