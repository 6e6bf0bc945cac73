<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name></name>
    <message id="app-name">
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message id="version-label">
        <source>Version</source>
        <translation>バージョン</translation>
    </message>
    <message id="copyright">
        <source>Copyright © 2026 Quorvan Corporation. All rights reserved.</source>
        <translation>Copyright © 2026 Quorvan Corporation. All rights reserved.</translation>
    </message>
    <message id="service-streaming">
        <source>Ustream</source>
        <translation>Ustream</translation>
    </message>
    <message id="service-twitter">
        <source>Twitter</source>
        <translation>Twitter</translation>
    </message>
    <message id="service-facebook">
        <source>Facebook</source>
        <translation>Facebook</translation>
    </message>
    <message id="account-streaming">
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message id="account-twitter">
        <source>%2 @%1 (%3)</source>
        <translation>%2 @%1 (%3)</translation>
    </message>
    <message id="account-facebook">
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message id="dont-show-again">
        <source>Don't show this again</source>
        <translation>今後このメッセージを表示しない</translation>
    </message>
    <message id="welcome">
        <source>Welcome to %1. 
Through this application, settings required for live streaming will be transferred to your camera.</source>
        <translation>%1へようこそ。
このアプリケーションを使って、ライブ配信に必要な設定をカメラに転送します。</translation>
    </message>
    <message id="connect-no-camera">
        <source>Connect a camera that supports live streaming, turn it on, and click Next. 
NOTE: At present, no camera that supports live streaming is connected.</source>
        <translation>ライブ配信に対応したカメラを接続して電源を入れ、[次へ]をクリックしてください。
注意: 現在、ライブ配信に対応したカメラは接続されていません。</translation>
    </message>
    <message id="connect-several-cameras">
        <source>Connect a camera that supports live streaming, turn it on, and click Next. 
NOTE: At present, two or more cameras capable of live streaming are connected.</source>
        <translation>ライブ配信に対応したカメラを接続して電源を入れ、[次へ]をクリックしてください。
注意: 現在、ライブ配信に対応したカメラが2台以上接続されています。</translation>
    </message>
    <message id="choose-network">
        <source>&amp;Choose...</source>
        <translation>選択(&amp;C)...</translation>
    </message>
    <message id="sign-in">
        <source>Connect</source>
        <translation>接続</translation>
    </message>
    <message id="remove-account">
        <source>Remove</source>
        <translation>削除</translation>
    </message>
    <message id="nav-wifi">
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message id="nav-streaming">
        <source>Streaming Services</source>
        <translation>配信サービス</translation>
    </message>
    <message id="nav-social-media">
        <source>Social Media</source>
        <translation>ソーシャルメディア</translation>
    </message>
    <message id="camera-label">
        <source>Camera:</source>
        <translation>カメラ:</translation>
    </message>
    <message id="ssid-label">
        <source>Network SSID:</source>
        <translation>ネットワークSSID:</translation>
    </message>
    <message id="security-label">
        <source>Security Method:</source>
        <translation>セキュリティ方式:</translation>
    </message>
    <message id="password-label">
        <source>Password:</source>
        <translation>パスワード:</translation>
    </message>
    <message id="video-recipient-label">
        <source>Video recipient:</source>
        <translation>映像の配信先:</translation>
    </message>
    <message id="channel-label">
        <source>Channel:</source>
        <translation>チャンネル:</translation>
    </message>
    <message id="video-size-label">
        <source>Video Size:</source>
        <translation>動画サイズ:</translation>
    </message>
    <message id="recording-label">
        <source>Recording :</source>
        <translation>録画:</translation>
    </message>
    <message id="title-label">
        <source>Title:</source>
        <translation>タイトル:</translation>
    </message>
    <message id="description-label">
        <source>Description:</source>
        <translation>説明:</translation>
    </message>
    <message id="post-to-label">
        <source>Message upload destination:</source>
        <translation>メッセージの投稿先:</translation>
    </message>
    <message id="message-label">
        <source>Message:</source>
        <translation>メッセージ:</translation>
    </message>
    <message id="ok">
        <source>OK</source>
        <translation>設定済み</translation>
    </message>
    <message id="setup-required">
        <source>Setup required</source>
        <translation>設定が必要です</translation>
    </message>
    <message id="not-checked">
        <source>%1 (not checked)</source>
        <translation>%1（未確認）</translation>
    </message>
    <message id="setup-incomplete">
        <source>Setup Incomplete</source>
        <translation>未完了の設定があります</translation>
    </message>
    <message id="on">
        <source>ON</source>
        <translation>オン</translation>
    </message>
    <message id="off">
        <source>OFF</source>
        <translation>オフ</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>保存する</translation>
    </message>
    <message id="dont-save">
        <source>Don't save</source>
        <translation>保存しない</translation>
    </message>
    <message id="video-size-176">
        <source>320 x 176</source>
        <translation>320 x 176</translation>
    </message>
    <message id="video-size-360">
        <source>640 x 360</source>
        <translation>640 x 360</translation>
    </message>
    <message id="video-size-480">
        <source>864 x 480</source>
        <translation>864 x 480</translation>
    </message>
    <message id="video-size-720">
        <source>1280 x 720</source>
        <translation>1280 x 720</translation>
    </message>
    <message id="wifi-subtitle">
        <source>Set up the Wi-Fi network used for streaming.</source>
        <translation>配信に使用するWi-Fiネットワークを設定します。</translation>
    </message>
    <message id="security-none">
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message id="security-wep">
        <source>WEP</source>
        <translation>WEP</translation>
    </message>
    <message id="security-wpa">
        <source>WPA</source>
        <translation>WPA</translation>
    </message>
    <message id="show-password">
        <source>Show password</source>
        <translation>パスワードを表示する</translation>
    </message>
    <message id="streaming-subtitle">
        <source>Enter your SNS account information and desired settings for the streaming service.</source>
        <translation>配信サービスのアカウント情報と、希望する設定を入力してください。</translation>
    </message>
    <message id="auto-save-video">
        <source>Automatically save video to %1 server.</source>
        <translation>動画を%1のサーバーに自動保存する</translation>
    </message>
    <message id="no-channels">
        <source>No channels created</source>
        <translation>作成済みのチャンネルがありません</translation>
    </message>
    <message id="social-media-subtitle">
        <source>For each SNS account connected to the camera, your custom message will automatically be posted to that account when you start live streaming.</source>
        <translation>カメラと連携したSNSアカウントには、ライブ配信の開始時に、設定したメッセージが自動的に投稿されます。</translation>
    </message>
    <message id="social-media-revoked-note">
        <source>Authentication can be revoked by either yourself or the social media website at any time. If posting to a social media site fails because of this, please reconnect here.</source>
        <translation>認証は、ご自身またはSNSサイトによっていつでも取り消されることがあります。そのためにSNSへの投稿に失敗した場合は、ここで再度連携してください。</translation>
    </message>
    <message id="channel-link-note">
        <source>A link to the channel will be attached at the end of your message.</source>
        <translation>メッセージの末尾にチャンネルへのリンクが追加されます。</translation>
    </message>
    <message id="select-ssid-title">
        <source>Select SSID</source>
        <translation>SSIDの選択</translation>
    </message>
    <message id="select-ssid-subtitle">
        <source>Select the SSID that your camera will connect to.</source>
        <translation>カメラの接続先となるSSIDを選択してください。</translation>
    </message>
    <message id="searching-networks">
        <source>Searching for Networks…</source>
        <translation>ネットワークを検索しています…</translation>
    </message>
    <message id="no-networks">
        <source>No networks found.</source>
        <translation>ネットワークが見つかりません。</translation>
    </message>
    <message id="wifi-scan-no-bus">
        <source>No scan is possible: the system message bus (D-Bus) cannot be reached.</source>
        <translation>検索できません。システムのメッセージバス (D-Bus) に接続できません。</translation>
    </message>
    <message id="wifi-scan-no-networkmanager">
        <source>No scan is possible: NetworkManager is not running.</source>
        <translation>検索できません。NetworkManager が動作していません。</translation>
    </message>
    <message id="wifi-scan-no-wlan-service">
        <source>No scan is possible: the Windows WLAN service is not running.</source>
        <translation>検索できません。Windows の WLAN サービスが動作していません。</translation>
    </message>
    <message id="wifi-scan-no-device">
        <source>No scan is possible: this computer has no Wi-Fi device.</source>
        <translation>検索できません。このコンピューターには Wi-Fi デバイスがありません。</translation>
    </message>
    <message id="wifi-scan-failed">
        <source>No scan is possible: NetworkManager gave no list of networks.</source>
        <translation>検索できません。NetworkManager からネットワークの一覧を取得できませんでした。</translation>
    </message>
    <message id="use-saved-password">
        <source>Use the saved password</source>
        <translation>保存されたパスワードを使う</translation>
    </message>
    <message id="network-saved">
        <source>%1, saved on this computer</source>
        <translation>%1、このコンピューターに保存済み</translation>
    </message>
    <message id="network-saved-away">
        <source>%1, saved on this computer, not in range</source>
        <translation>%1、このコンピューターに保存済み、圏外</translation>
    </message>
    <message id="network-saved-tip">
        <source>Saved on this computer</source>
        <translation>このコンピューターに保存済み</translation>
    </message>
    <message id="network-saved-away-tip">
        <source>Saved on this computer; not in range</source>
        <translation>このコンピューターに保存済み（圏外）</translation>
    </message>
    <message id="saved-password-asking">
        <source>Asking this computer for the saved password…</source>
        <translation>保存されたパスワードをこのコンピューターに問い合わせています…</translation>
    </message>
    <message id="saved-password-not-available">
        <source>Saved password not used: this system offers no saved networks.</source>
        <translation>保存されたパスワードは使えません。このシステムには保存済みのネットワークがありません。</translation>
    </message>
    <message id="saved-password-no-bus">
        <source>Saved password not used: the system message bus (D-Bus) cannot be reached.</source>
        <translation>保存されたパスワードは使えません。システムのメッセージバス (D-Bus) に接続できません。</translation>
    </message>
    <message id="saved-password-no-networkmanager">
        <source>Saved password not used: NetworkManager is not running.</source>
        <translation>保存されたパスワードは使えません。NetworkManager が動作していません。</translation>
    </message>
    <message id="saved-password-not-saved">
        <source>Saved password not used: this computer no longer has the network saved.</source>
        <translation>保存されたパスワードは使えません。このネットワークはもうこのコンピューターに保存されていません。</translation>
    </message>
    <message id="saved-password-refused">
        <source>Saved password not used: the system did not allow reading it.</source>
        <translation>保存されたパスワードは使えません。システムが読み取りを許可しませんでした。</translation>
    </message>
    <message id="saved-password-agent-owned">
        <source>Saved password not used: it is kept in your keyring, not by the system.</source>
        <translation>保存されたパスワードは使えません。システムではなくキーリングに保管されています。</translation>
    </message>
    <message id="saved-password-ask-every-time">
        <source>Saved password not used: the network asks for its password every time.</source>
        <translation>保存されたパスワードは使えません。このネットワークは毎回パスワードを尋ねます。</translation>
    </message>
    <message id="saved-password-none">
        <source>Saved password not used: the network has no saved password.</source>
        <translation>保存されたパスワードは使えません。このネットワークにはパスワードが保存されていません。</translation>
    </message>
    <message id="saved-password-enterprise">
        <source>Saved password not used: the network uses 802.1X (enterprise) sign-in.</source>
        <translation>保存されたパスワードは使えません。このネットワークは 802.1X (エンタープライズ) 認証を使います。</translation>
    </message>
    <message id="saved-password-sae-only">
        <source>Saved password not used: the network uses WPA3 only, which the camera lacks.</source>
        <translation>保存されたパスワードは使えません。このネットワークは WPA3 のみで、カメラは対応していません。</translation>
    </message>
    <message id="saved-password-unsupported">
        <source>Saved password not used: the camera lacks the network's security method.</source>
        <translation>保存されたパスワードは使えません。カメラはこのネットワークのセキュリティ方式に対応していません。</translation>
    </message>
    <message id="saved-password-wep-key">
        <source>Saved password not used: a WEP key must be 5 or 13 characters or 10 or 26 hex digits.</source>
        <translation>保存されたパスワードは使えません。WEP キーは 5 文字か 13 文字、または 16 進数 10 桁か 26 桁です。</translation>
    </message>
    <message id="saved-password-too-long">
        <source>Saved password not used: it does not fit the camera's settings.</source>
        <translation>保存されたパスワードは使えません。カメラの設定に収まりません。</translation>
    </message>
    <message id="saved-password-failed">
        <source>Saved password not used: NetworkManager did not give it.</source>
        <translation>保存されたパスワードは使えません。NetworkManager から取得できませんでした。</translation>
    </message>
    <message id="delivery-incomplete">
        <source>Settings required for the delivery of video are insufficient. 
Complete the necessary settings later.</source>
        <translation>映像の配信に必要な設定が不足しています。
必要な設定は後で完了してください。</translation>
    </message>
    <message id="recording-incomplete">
        <source>Settings required to save the video are insufficient. 
Complete the necessary settings later.</source>
        <translation>動画の保存に必要な設定が不足しています。
必要な設定は後で完了してください。</translation>
    </message>
    <message id="transfer-question">
        <source>Transfer the updated settings to the camera now?</source>
        <translation>更新した設定を今すぐカメラに転送しますか？</translation>
    </message>
    <message id="exit-question">
        <source>Would you like to exit the setup?</source>
        <translation>設定を終了しますか？</translation>
    </message>
    <message id="remove-account-question">
        <source>Are you sure you want to remove this account?</source>
        <translation>このアカウントを削除してもよろしいですか？</translation>
    </message>
    <message id="camera-disconnected">
        <source>Camera disconnected</source>
        <translation>カメラとの接続が切れました</translation>
    </message>
    <message id="camera-replaced">
        <source>Another camera took its place</source>
        <translation>別のカメラに交換されました</translation>
    </message>
    <message id="updates-not-applied">
        <source>Updates that were not transferred were not applied to the camera.</source>
        <translation>転送されていない変更はカメラに反映されていません。</translation>
    </message>
    <message id="last-streaming-error">
        <source>An error occurred during your last live streaming attempt.</source>
        <translation>前回のライブ配信でエラーが発生しました。</translation>
    </message>
    <message id="handbook-error">
        <source>Check the handbook regarding error %1.</source>
        <translation>エラー %1 については取扱説明書をご確認ください。</translation>
    </message>
    <message id="about-title">
        <source>About %1</source>
        <translation>%1のバージョン情報</translation>
    </message>
    <message id="licensing-info">
        <source>Licensing Info</source>
        <translation>ライセンス情報</translation>
    </message>
    <message id="next">
        <source>&amp;Next</source>
        <translation>次へ(&amp;N)</translation>
    </message>
    <message id="camera-found">
        <source>We have confirmed that a camera that supports live streaming is connected to your computer. 
Click Next.</source>
        <translation>ライブ配信に対応したカメラがコンピューターに接続されていることを確認しました。
[次へ]をクリックしてください。</translation>
    </message>
    <message id="transfer-to-camera">
        <source>&amp;Transfer to camera</source>
        <translation>カメラに転送する(&amp;T)</translation>
    </message>
    <message id="dont-transfer-to-camera">
        <source>&amp;Don't transfer to camera</source>
        <translation>カメラに転送しない(&amp;D)</translation>
    </message>
    <message id="wifi-check-note">
        <source>When the combination of the SSID and the password is in error, you will be unable to connect the 
camera to the Wi-Fi. 
Be sure to check the connection from the camera.</source>
        <translation>SSIDとパスワードの組み合わせが正しくない場合、
カメラをWi-Fiに接続できません。
必ずカメラ側で接続を確認してください。</translation>
    </message>
    <message id="text-cut-note">
        <source>Too long: only the part that fits was kept.</source>
        <translation>長すぎます。収まる部分だけを残しました。</translation>
    </message>
    <message id="transfer-completed">
        <source>Transfer completed.</source>
        <translation>転送が完了しました。</translation>
    </message>
    <message id="transfer-failed">
        <source>Transfer failed.</source>
        <translation>転送に失敗しました。</translation>
    </message>
    <message id="transfer-again">
        <source>Please perform the transfer again.</source>
        <translation>もう一度転送してください。</translation>
    </message>
    <message id="optional">
        <source>(Optional)</source>
        <translation>(任意)</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message id="ui-font-face">
        <source>Meiryo UI Regular</source>
        <translation>Meiryo UI Regular</translation>
    </message>
    <message id="camera-not-allowed">
        <source>A camera was found (%1), but you are not allowed to use it. 
Install the udev rule that comes with %2, then disconnect the camera, connect it again and click Next.</source>
        <translation>カメラ（%1）が見つかりましたが、使用する権限がありません。
%2に付属のudevルールをインストールしてから、カメラを取り外して接続し直し、[次へ]をクリックしてください。</translation>
    </message>
    <message id="service-unreachable">
        <source>%1 could not be reached or did not answer as expected. Your sign-in is kept; please try again later.</source>
        <translation>%1 に接続できないか、想定どおりの応答がありませんでした。サインインは保持されます。しばらくしてからもう一度お試しください。</translation>
    </message>
    <message id="credentials-too-long">
        <source>The sign-in to %1 did not succeed: the service returned credentials longer than the camera can store.</source>
        <translation>%1 へのサインインに失敗しました。サービスから返された認証情報が、カメラに保存できる長さを超えています。</translation>
    </message>
    <message id="sign-in-failed">
        <source>The sign-in to %1 did not succeed: the service could not be reached or did not answer as expected. Please try again later.</source>
        <translation>%1 へのサインインに失敗しました。サービスに接続できないか、想定どおりの応答がありませんでした。しばらくしてからもう一度お試しください。</translation>
    </message>
    <message id="browser-failed">
        <source>The sign-in page cannot be shown because the built-in browser could not start.</source>
        <translation>内蔵ブラウザーを起動できなかったため、サインインページを表示できません。</translation>
    </message>
    <message id="browser-not-included">
        <source>Signing in needs the browser component, which this version of the program does not include. The accounts already on the camera are kept.</source>
        <translation>サインインにはブラウザー コンポーネントが必要ですが、このバージョンのプログラムには含まれていません。カメラにすでにあるアカウントはそのまま保持されます。</translation>
    </message>
    <message id="read-failed">
        <source>The camera's settings could not be read (%1). 
Check that the camera is turned on and connected, then click Next to try again.</source>
        <translation>カメラの設定を読み込めませんでした（%1）。
カメラの電源が入っていて接続されていることを確認し、[次へ]をクリックしてもう一度お試しください。</translation>
    </message>
    <message id="result-8000">
        <source>general failure</source>
        <translation>一般的なエラー</translation>
    </message>
    <message id="result-8101">
        <source>camera busy</source>
        <translation>カメラがビジー状態です</translation>
    </message>
    <message id="result-8102">
        <source>invalid parameter</source>
        <translation>無効なパラメーター</translation>
    </message>
    <message id="result-8103">
        <source>end of file</source>
        <translation>ファイルの終わり</translation>
    </message>
    <message id="result-8105">
        <source>file not found</source>
        <translation>ファイルが見つかりません</translation>
    </message>
    <message id="result-8106">
        <source>path not found</source>
        <translation>パスが見つかりません</translation>
    </message>
    <message id="result-8108">
        <source>access denied</source>
        <translation>アクセスが拒否されました</translation>
    </message>
    <message id="result-8109">
        <source>disk full</source>
        <translation>ディスクがいっぱいです</translation>
    </message>
    <message id="result-810a">
        <source>already exists</source>
        <translation>既に存在します</translation>
    </message>
    <message id="result-810b">
        <source>too many open files</source>
        <translation>開いているファイルが多すぎます</translation>
    </message>
    <message id="result-810d">
        <source>open failed</source>
        <translation>開けませんでした</translation>
    </message>
    <message id="result-8116">
        <source>not supported or not found</source>
        <translation>サポートされていないか見つかりません</translation>
    </message>
    <message id="result-8117">
        <source>not empty</source>
        <translation>空ではありません</translation>
    </message>
    <message id="result-8119">
        <source>invalid file</source>
        <translation>無効なファイル</translation>
    </message>
    <message id="result-811a">
        <source>device not ready</source>
        <translation>デバイスの準備ができていません</translation>
    </message>
    <message id="result-8201">
        <source>time-out</source>
        <translation>タイムアウト</translation>
    </message>
    <message id="result-8401">
        <source>out of memory or no device list</source>
        <translation>メモリ不足、またはデバイス一覧がありません</translation>
    </message>
    <message id="result-8601">
        <source>no serial number</source>
        <translation>シリアル番号がありません</translation>
    </message>
    <message id="result-unknown">
        <source>unknown result code</source>
        <translation>不明な結果コード</translation>
    </message>
    <message id="result-in-use">
        <source>the camera is in use by another program</source>
        <translation>カメラは別のプログラムで使用中です</translation>
    </message>
    <message id="text-too-long">
        <source>%1 is too long for the camera. Shorten it and transfer again.</source>
        <translation>%1がカメラに保存できる長さを超えています。短くしてから、もう一度転送してください。</translation>
    </message>
    <message id="read-back-differs">
        <source>The camera did not keep %1 as it was sent. Please perform the transfer again.</source>
        <translation>%1が送信したとおりにカメラに保存されませんでした。もう一度転送してください。</translation>
    </message>
    <message id="browser-as-root">
        <source>The sign-in page cannot be shown because the built-in browser does not run with administrator (root) rights. Start the program as a normal user to sign in.</source>
        <translation>内蔵ブラウザーは管理者 (root) 権限では動作しないため、サインインページを表示できません。サインインするには、通常のユーザーとしてプログラムを起動してください。</translation>
    </message>
</context>
</TS>
